#pragma once

struct EditorState {};
