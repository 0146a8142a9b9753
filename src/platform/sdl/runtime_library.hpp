// A shared library the app opens itself when it first needs it, rather
// than with the program, so that its loading (and that of every library it
// brings) is not paid before the first frame, or is paid on another thread.
// It stays loaded to the end of the program: its threads and callbacks may
// outlive any one user of it.
#pragma once

#include <string>

namespace platform::sdl {

class RuntimeLibrary {
 public:
  explicit RuntimeLibrary(const char* file);

  // Looks a function up by its exported name; one that is missing makes
  // the library unusable.
  template <class Function>
  void need(const char* name, Function& into) {
    into = reinterpret_cast<Function>(find(name));
  }
  bool usable() const { return handle_ && missing_.empty(); }
  // Why it is not usable.
  std::string why() const;

 private:
  void* find(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string open_error_, missing_;
};

// A library's table of functions, filled by `find_all` the first time it is
// asked for (on any thread) and kept to the end; null when the library
// cannot be used, and `why` then says why.
template <class Functions>
const Functions* functions_of(const char* file, void (*find_all)(RuntimeLibrary&, Functions&), std::string& why) {
  struct Loaded {
    Functions functions{};
    bool usable = false;
    std::string why;
  };
  static const Loaded loaded = [&] {
    Loaded l;
    RuntimeLibrary library(file);
    find_all(library, l.functions);
    l.usable = library.usable();
    l.why = library.why();
    return l;
  }();
  if (!loaded.usable) why = loaded.why;
  return loaded.usable ? &loaded.functions : nullptr;
}

}  // namespace platform::sdl
