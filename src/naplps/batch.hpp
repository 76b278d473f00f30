#pragma once
#include <string>

// The batch commands movra --import IN OUT and movra --export IN OUT ("-":
// standard input or output). Warnings and errors go to standard error as
// "IN: byte N: what" or "IN: line N: what". The output is written whole or
// not at all. Exit code 0, or 2 when the input cannot be read or coded (or
// the output not written).
namespace naplps {

int batch_import(const std::string& in, const std::string& out);
int batch_export(const std::string& in, const std::string& out);

} // namespace naplps
