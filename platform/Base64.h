#pragma once
// Base64 (RFC 4648, with padding) for the share plugin's picture text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::string Base64Encode(const uint8_t* data, size_t size);
// Nullopt for text that is not base64 (a wrong character, a bad length or padding).
std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);

}  // namespace platform
