#pragma once

// The product's fixed texts, shown by the title bar and the about overlay.
namespace ProductInfo
{
inline constexpr const char* title = "MORVANTA"; // the title as drawn
inline constexpr const char* name = "Morvanta"; // product name
inline constexpr const char* maker = "Quorrel"; // maker's name
inline constexpr const char* aboutVersion = "v1.2"; // version text of the about overlay
inline constexpr const char* creditLine = "Designed by Quorrel";
inline constexpr const char* makerUrl = "https://quorrel.example/"; // the maker's web address
inline constexpr const char* makerUrlText = "quorrel.example"; // its host name, as the link shows it
} // namespace ProductInfo
