#pragma once
// A failed system call as the program reports it everywhere: the system's text and its number,
// "No such file or directory (os error 2)", with the number kept as the error's code.

#include <cstring>
#include <string>

#include "common/result.h"

namespace calyphon {

inline Error os_error(int code) {
  return Error{std::strerror(code) + std::string(" (os error ") + std::to_string(code) + ")", code};
}

}  // namespace calyphon
