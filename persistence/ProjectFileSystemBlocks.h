#pragma once

// The drive systems of a project file: one "[SYSTEM ITEM START]" … "[SYSTEM ITEM END]" block each,
// of "KEY=value" lines. A block whose series is not supported is skipped; a block without its end is
// not loaded, and a motor efficiency or count out of the editor's range is replaced by its default.
// Both are noted in the reading log. A bad system type, motor power, efficiency or count, too many
// key lines in a block or too many systems stop the pass.

#include "core/FieldParameters.h"
#include "core/ProjectModel.h"
#include "persistence/ProjectFileNotices.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

class SystemBlockReader {
public:
    // `load`: keep the systems read (the loading pass); the checking pass only checks them. Notes
    // lines among the keys go to `notes`. `efficiency` and `count` are the editor's motor
    // efficiency and count of identical systems, whose ranges and defaults the blocks are held to.
    SystemBlockReader(bool load, ReadingLog& log, std::vector<std::string>& notes,
                      const FieldParameter& efficiency, const FieldParameter& count)
        : m_load(load), m_log(log), m_notes(notes), m_efficiencyField(efficiency), m_countField(count) {}

    // At "[SYSTEM ITEM START]"; a block still open before it has no end and is not loaded.
    void start();
    // At "[SYSTEM ITEM END]"; returns false when the block stops the pass (its message has been shown).
    bool end();
    // From the first block on, every line outside a section may be a key line; `trimmed` is the line
    // without its leading and trailing spaces. Returns false when the line stops the pass.
    bool keysOn() const { return m_keysOn; }
    bool keyLine(std::string_view line, std::string_view trimmed);

    // A block started and not yet ended, as a file cut short inside it leaves it.
    bool insideBlock() const { return m_insideItem; }
    long long blockStartLine() const { return m_itemStartLine; }
    // Forgets the open block (it is not loaded).
    void dropOpenBlock() { m_insideItem = false; }
    // "the system "Pump 2"", or "the system" when the block has no name yet.
    std::string blockLabel() const;

    std::vector<DriveSystem>& systems() { return m_systems; }
    // The first few skipped systems, as named in the notice, and how many were skipped.
    const std::vector<std::string>& skippedSystems() const { return m_skipped; }
    std::size_t skippedSystemCount() const { return m_skippedCount; }

private:
    // A key of a block whose value was read from the file: its line and text. The text points into
    // the decoded file, which stays whole for the pass.
    struct KeyLine {
        long long line = 0; // 0: the block has no such line
        std::string_view text;
    };

    void correctMotorValues();

    const bool m_load;
    ReadingLog& m_log;
    std::vector<std::string>& m_notes;
    const FieldParameter& m_efficiencyField;
    const FieldParameter& m_countField;

    bool m_keysOn = false;
    bool m_insideItem = false;
    bool m_seriesSupported = false;
    int m_keyLines = 0;
    int m_storedCount = 0;
    bool m_bypass = false;
    long long m_itemStartLine = 0;
    KeyLine m_efficiencyLine;
    KeyLine m_countLine;
    DriveSystem m_item;
    std::vector<std::string> m_skipped;
    std::size_t m_skippedCount = 0;
    std::vector<DriveSystem> m_systems;
};

} // namespace quellix
