#pragma once

#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/ProjectModel.h"
#include "core/SupplyFields.h"

#include <string>
#include <string_view>

namespace quellix {

// The project file: tagged sections of one value per line, then one block per drive system,
// Windows-1252 text (UTF-8 behind a byte-order mark when a text needs characters Windows-1252 cannot
// hold) with CR LF line ends and "." as the decimal point. How user text is kept from reading as a
// tag is in persistence/ProjectFileTextLines.h.

inline constexpr std::string_view kProjectFileExtension = ".QLXProj";
inline constexpr std::string_view kOlderProjectFileExtension = ".QLXE";
inline constexpr std::string_view kProjectFileVersion = "1.0.2.1";

// Texts of the open and save dialogs.
inline constexpr std::string_view kOpenDialogFilter = "Quellix File (*.QLXProj;*.QLXE)|*.QLXProj;*.QLXE|";
inline constexpr std::string_view kOpenDialogTitle = "Open Tarnwell Quellix File";
inline constexpr std::string_view kSaveDialogFilter = "Tarnwell Quellix Files (*.QLXProj)|*.QLXProj|)";
inline constexpr std::string_view kSaveDialogTitle = "Save Tarnwell Quellix File";
inline constexpr std::string_view kDefaultProjectName = "Quellix Project";

// Messages of the reader.
// Heads the one notice for all systems of unsupported drive series in a file.
inline constexpr std::string_view kSeriesNotSupportedMessage = "Drive series not supported, system skipped";
// A file without a single tag of a project (empty, only line ends, cut to its header, or no project
// file at all) is refused rather than opened as an empty project.
inline constexpr std::string_view kNoProjectDataMessage =
    "The file holds no project data: it is empty, cut short or not a project file. Unable to load it.";
inline constexpr std::string_view kTooManySystemsMessage =
    "File contains more than 250 systems, unable to load file.";
inline constexpr std::string_view kSystemInformationError = "System information error, Line # ";
inline constexpr std::string_view kSystemTypeError = "SYSTEM TYPE ERROR : ";
inline constexpr std::string_view kMotorPowerError = "MOTOR POWER ERROR : ";
inline constexpr std::string_view kMotorEfficiencyError = "MOTOR EFFICIENCY ERROR : ";
inline constexpr std::string_view kSystemCountError = "#SYSTEMS ERROR : ";
inline constexpr std::string_view kProjectTypeError = "PROJECT TYPE ERROR : ";
// Heads the one warning that lists, one line each, what the reader read around or changed in a loaded
// file: where a file cut short ends, damaged system blocks, replaced values and shortened texts.
inline constexpr std::string_view kDamagedFileMessage =
    "The project file is damaged. What could be read was loaded, with these changes:";
inline constexpr std::string_view kNotAFileMessage =
    "This is not a project file: it is a device, a pipe or another special file, unable to load it.";
inline constexpr std::string_view kFileTooLargeMessage =
    "The file is far larger than a project file can be, unable to load it.";

// The largest file the reader opens: 250 systems take about 35 kB, this allows a hundred times more.
inline constexpr long long kMaxProjectFileBytes = 4 * 1024 * 1024;

// Reading passes: Open checks the file first and loads it only when the check succeeds.
inline constexpr int kCheckPass = 0;
inline constexpr int kLoadPass = 1;

// Reads a project file. Every pass fills project.loadedCustomer as it goes. Only a pass that
// succeeds replaces the project's notes and power units (and, in the loading pass, the systems and
// NumSystems); a failed pass leaves them as they were. The reader writes no settings: the file's
// units are in project.PowerUnitsKW for the caller to store. Problems are shown through
// `messages`; returns whether the pass succeeded. Opening a project for use is OpenProject's job
// (persistence/OpenProject.h).
bool ReadProjectFile(const std::string& path, int mode, Project& project, Messages& messages);

// The same on the file's bytes already in memory.
bool ReadProjectText(std::string_view bytes, int mode, Project& project, Messages& messages);

// The bytes of the project file for the live project: the customer texts and the supply of
// project.customer (each value with its input's decimals), the notes, and one block per system in
// the order of the systems tree (project.ReportOrder) followed by any system the tree does not show.
// `date` is written as it stands.
std::string ProjectFileText(const Project& project, const std::string& date);

// Writes the project file. The new content goes to a temporary file in the same folder, which then
// replaces the old file; on any failure the operating system's message is shown, the old file is
// left as it was and false is returned.
bool WriteProjectFile(const std::string& path, const Project& project, const std::string& date,
                      Messages& messages);

// The name Save As writes for a chosen name: its extension, if any, replaced by ".QLXProj"
// ("C:\Data\plant.txt" gives "C:\Data\plant.QLXProj").
std::string ProjectFileNameForSave(const std::string& chosen);

} // namespace quellix
