// Writing a project file. The text is built in memory first; the file on disk is replaced only once
// the new content is safely written next to it, so a failed save never costs the user the old file.

#include "persistence/ProjectFile.h"
#include "persistence/ProjectFileEncoding.h"
#include "persistence/ProjectFileTextLines.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace quellix {

namespace {

// A one-line text: a line break inside it would split it over two file lines, so each break (CR LF,
// LF or CR alone, as the reader counts them) becomes a space.
std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

// Accumulates UTF-8 lines; the file is encoded once at the end.
class LineWriter {
public:
    void line(std::string_view text = {}) {
        m_text.append(text);
        m_text.append("\r\n");
    }

    void value(std::string_view text) { line(withoutLineBreaks(text)); }

    // A tag and the text of its section, written so that the text reads back as it is.
    void tagged(std::string_view tag, std::string_view text) {
        line(tag);
        line(EncodeTextLine(withoutLineBreaks(text), TextLine::SectionValue));
    }

    // A system block's "KEY=" line with its text.
    void key(std::string_view key, std::string_view text) {
        line(std::string(key) + EncodeTextLine(withoutLineBreaks(text), TextLine::KeyValue));
    }

    std::string bytes() const { return EncodeProjectFile(m_text); }

private:
    std::string m_text;
};

// Systems in the order of the systems tree, then every system the tree does not show, by index.
std::vector<int> systemsInWriteOrder(const Project& project) {
    std::vector<int> order;
    std::vector<bool> taken(static_cast<std::size_t>(kMaxSystems) + 1, false);
    auto take = [&](int index) {
        if (!IsValidSystemIndex(project, index) || taken[static_cast<std::size_t>(index)])
            return;
        taken[static_cast<std::size_t>(index)] = true;
        order.push_back(index);
    };
    for (const int index : project.ReportOrder)
        take(index);
    for (int index = 1; index <= kMaxSystems; ++index)
        take(index);
    return order;
}

void writeNotes(LineWriter& out, const std::vector<std::string>& notes) {
    // An entry holding line breaks is written as the lines it shows, split where the reader splits.
    for (const std::string& entry : notes) {
        std::string_view rest(entry);
        for (;;) {
            const std::size_t end = rest.find_first_of("\r\n");
            out.line(EncodeTextLine(rest.substr(0, end), TextLine::NotesLine));
            if (end == std::string_view::npos)
                break;
            const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crLf ? 2 : 1));
        }
    }
}

void writeSystem(LineWriter& out, const DriveSystem& system) {
    out.line("[SYSTEM ITEM START]");
    out.key("APP=", system.description);
    out.line("ATP=" + std::to_string(system.configurationCode));
    out.line("IID=" + std::to_string(system.seriesCode));
    out.line(system.dcLinkReactorBuiltIn ? "DCR=1" : "DCR=0");
    out.line(system.acReactorBuiltIn ? "ACR=1" : "ACR=0");
    // A system read from a block without a motor power holds 0, which the reader refuses as a
    // value; an empty value reads back as the same "no power given".
    out.line(system.motorHp == 0.0 ? std::string("MHP=") : "MHP=" + FormatFixed(system.motorHp, 2));
    out.line("MEF=" + FormatFixed(system.motorEfficiency, 3));
    out.line("NSY=" + std::to_string(system.unitCount));
    out.key("CAT=", system.catalogNumber);
    out.line("[SYSTEM ITEM END]");
    out.line();
}

int lastError() {
    return errno != 0 ? errno : EIO;
}

// A name next to the target that no other file has; the dot keeps it out of sight.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(ticks % 1000000007ULL) +
                       "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
    return target.parent_path() / name;
}

// Creates a file that did not exist before and writes the bytes to disk; returns an error code.
int writeNewFile(const std::filesystem::path& file, const std::string& bytes) {
    errno = 0;
    std::FILE* stream = std::fopen(file.string().c_str(), "wbx");
    if (stream == nullptr)
        return lastError();
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0)
        error = lastError();
#ifndef _WIN32
    if (error == 0 && ::fsync(::fileno(stream)) != 0)
        error = lastError();
#endif
    if (std::fclose(stream) != 0 && error == 0)
        error = lastError();
    return error;
}

} // namespace

std::string ProjectFileText(const Project& project, const std::string& date) {
    const CustomerInfo& info = project.customer;
    LineWriter out;
    out.line("[FILE INFO]");
    out.line();
    out.line("FILE TYPE  : " + std::string(" ") + std::string(kProjectFileVersion));
    out.value("DATE       : " + date);
    out.line();
    out.tagged("[PROJECT]", info.projectName);
    out.line("[POWER]");
    out.line();
    out.line(project.PowerUnitsKW ? "KW" : "HP");
    out.line();
    out.line("[PROJECT-TYPE]");
    out.line(std::to_string(project.ProjectType));
    out.tagged("[CONTACT]", info.contact);
    out.tagged("[COMPANY]", info.company);
    out.tagged("[TITLE]", info.title);
    out.tagged("[ADDRESS]", info.address);
    out.tagged("[CITY]", info.city);
    out.tagged("[STATE]", info.state);
    out.tagged("[ZIP]", info.zip);
    out.tagged("[COUNTRY]", info.country);
    out.tagged("[TEL-AREA]", info.phoneArea);
    out.tagged("[TELNUM]", info.phoneNumber);
    out.tagged("[FAXNUM]", info.faxNumber);
    out.tagged("[EMAIL]", info.email);
    out.tagged("[UTL]", info.utilityName);
    out.tagged("[XFMR]", std::to_string(info.transformerMode));

    struct Row {
        std::string_view tag;
        double value;
        int decimals;
    };
    const Row rows[] = {
        {"[XK1]", info.KVA1, 0},
        {"[XV1]", info.V1, 0},
        {"[XZ1]", info.Z1, 2},
        {"[XS1]", info.ISC1, 0},
        {"[XK2]", info.KVA2, 0},
        {"[XV2]", info.V2, 0},
        {"[XZ2]", info.Z2, 2},
        {"[XS2]", info.ISC2, 0},
        {"[FBS]", info.LineFrequency, 0},
        {"[VTHD]", info.existingVoltageThd, 1},
        {"[ITHD]", info.existingCurrentThd, 1},
        {"[XLDI]", info.existingRmsAmps, 0},
    };
    for (const Row& row : rows)
        out.tagged(row.tag, FormatFixed(row.value, row.decimals));

    out.line("[NOTES]");
    writeNotes(out, project.Notes);
    for (const int index : systemsInWriteOrder(project))
        writeSystem(out, project.Systems[static_cast<std::size_t>(index)]);
    return out.bytes();
}

bool WriteProjectFile(const std::string& path, const Project& project, const std::string& date,
                      Messages& messages) {
    namespace fs = std::filesystem;
    const std::string bytes = ProjectFileText(project, date);

    // Saving through a link updates the file it points to and keeps the link.
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    // Every failure says that the project was not saved, which file, and why.
    const auto notSaved = [&](const std::string& reason) {
        messages.warning("The project was not saved to " + path + ".\n" + reason);
        return false;
    };
    // A file the user made read-only stays as it is: the rename below would otherwise replace it.
    if (const fs::file_status old = fs::status(target, ec); !ec && fs::is_regular_file(old)) {
        constexpr fs::perms anyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((old.permissions() & anyWrite) == fs::perms::none)
            return notSaved("The file is read-only.");
    }

    fs::path temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temporary = temporaryNameFor(target, attempt);
        error = writeNewFile(temporary, bytes);
    }
    if (error != 0) {
        if (error != EEXIST)
            fs::remove(temporary, ec);
        return notSaved(SystemErrorText(error));
    }

    // The new file takes the old one's permissions (best effort).
    if (const fs::file_status old = fs::status(target, ec); !ec && fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), fs::perm_options::replace, ec);

    fs::rename(temporary, target, ec);
    if (ec) {
        const int code = ec.value() != 0 ? ec.value() : EIO;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return notSaved(SystemErrorText(code));
    }
    return true;
}

std::string ProjectFileNameForSave(const std::string& chosen) {
    const std::size_t separator = chosen.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = chosen.rfind('.');
    const std::string stem = dot != std::string::npos && dot >= nameStart ? chosen.substr(0, dot) : chosen;
    return stem + std::string(kProjectFileExtension);
}

} // namespace quellix
