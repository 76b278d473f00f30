#pragma once

struct KeyTables {};
