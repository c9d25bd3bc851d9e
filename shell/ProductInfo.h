#pragma once

namespace quellix {

// Names, version and address the program shows about itself.
inline constexpr const char* kProductName = "Quellix";
inline constexpr const char* kMakerName = "Tarnwell";
inline constexpr const char* kApplicationTitle = "Tarnwell Quellix";
inline constexpr const char* kProgramVersion = "1.0.2.1";
inline constexpr const char* kMakerWebAddress = "https://www.tarnwell.example";
// The desktop entry (example.tarnwell.Quellix.desktop) that starts the program and names its icon.
inline constexpr const char* kDesktopEntryName = "example.tarnwell.Quellix";

} // namespace quellix
