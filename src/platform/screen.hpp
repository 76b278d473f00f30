#pragma once

struct Screen {};
