#pragma once
// Where a document may be fetched from: an http:// or https:// address (read with WebGet) or a
// path on this machine. Any other "scheme://" is a mistake rather than a file name.
#include <string>

namespace kelvo {

inline bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

/// Empty (nothing to fetch), a web address or a file path.
inline bool IsFetchAddress(const std::string& address) {
    return IsWebAddress(address) || address.find("://") == std::string::npos;
}

}  // namespace kelvo
