/*
 * Accepts a link of at most 2048 printable ASCII bytes, without spaces, quotes or backslashes,
 * when something follows a listed prefix.
 */
#include "platform/services.h"

namespace eng {

bool IsAllowedUrl(const std::string& url) {
  if (url.size() > 2048) return false;
  for (unsigned char ch : url)
    if (ch <= ' ' || ch == '"' || ch == '\'' || ch == '`' || ch == '\\' || ch >= 127) return false;
  for (const char* scheme : {"https://", "market://details?id=", "file://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) return true;
  return false;
}

}  // namespace eng
