/*
 * Reads and replaces whole texts in the page's storage through the browser calls. A replace reads
 * the current text, hands it to the caller's merge and writes the result back under the same
 * prefixed key.
 */
#include "platform/web/browser_storage.hpp"

#include <vector>

#include "platform/web/browser_calls.hpp"

namespace platform::web {

StoredText LocalStore::read(const std::string& name) const {
  std::string key = kPrefix + name;
  StoredText out;
  // Without a buffer the call only gives the length; a negative one leaves the text marked as not
  // existing.
  int length = web_storage_get(key.c_str(), nullptr, 0);
  if (length < 0) return out;
  out.exists = true;
  // An oversized text still counts as existing, and its error keeps replace from overwriting it.
  if (size_t(length) > IniDocument::kMaxBytes) {
    out.error = "it is larger than " + std::to_string(IniDocument::kMaxBytes >> 20) + " MiB";
    return out;
  }
  std::vector<char> buffer(size_t(length) + 1);
  web_storage_get(key.c_str(), buffer.data(), int(buffer.size()));
  out.text.assign(buffer.data(), size_t(length));
  return out;
}

// A page runs on one thread, and local storage replaces a text in one step:
// no lock is needed.
TextStore::Replaced LocalStore::replace(const std::string& name, bool,
                                        const std::function<std::string(const StoredText&)>& merge) {
  StoredText now = read(name);
  std::string text = merge(now);
  // merge has run by now even after a failed read, but its result is then dropped, as is an
  // unchanged text.
  if (!now.error.empty() || text == now.text) return {};
  if (!web_storage_set((kPrefix + name).c_str(), text.c_str()))
    return {.error = "the browser refused to keep it (its storage is full or switched off)"};
  return {.written = true};
}

}  // namespace platform::web
