#pragma once

namespace quellix {

// Registers the report's pictures (the maker's logo, the one-line diagram) with Qt's resource
// system; a static library's resources are not registered by themselves. Safe to call often.
void EnsureReportResources();

} // namespace quellix
