/*
 * Opens a shared library and looks up its functions, keeping the first failure as the reason.
 */
#include "platform/sdl/runtime_library.hpp"

#include <dlfcn.h>

namespace platform::sdl {

RuntimeLibrary::RuntimeLibrary(const char* file) : file_(file), handle_(dlopen(file, RTLD_LAZY | RTLD_LOCAL)) {
  if (handle_) return;
  const char* error = dlerror();
  open_error_ = error ? error : file_ + " cannot be opened";
}

void* RuntimeLibrary::find(const char* name) {
  // dlsym would take a null handle as a search of the whole program.
  if (!handle_) return nullptr;
  void* function = dlsym(handle_, name);
  if (!function && missing_.empty()) missing_ = name;
  return function;
}

std::string RuntimeLibrary::why() const {
  if (!handle_) return open_error_;
  if (!missing_.empty()) return file_ + " has no " + missing_;
  return {};
}

}  // namespace platform::sdl
