#pragma once

struct PictureState {};
