#include "workbook/EstimateWorkbook.h"

#include "core/Messages.h"
#include "workbook/SheetNames.h"
#include "workbook/SheetWriter.h"
#include "workbook/SpectrumSheet.h"
#include "workbook/SummarySheet.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

namespace quellix {

namespace {

// libxlsxwriter assembles the workbook in a file of its own naming; it is made in a fresh temporary
// file and read back, so that the caller writes the bytes where the user wants them the way every
// other export does, with the system's reason when that fails.
class TemporaryFile {
public:
    TemporaryFile() {
        std::error_code ignored;
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "quellix-workbook-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            m_error = errno;
            return;
        }
        ::close(fd);
        m_path = pattern;
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return m_path; }
    int error() const { return m_error; }

private:
    std::string m_path;
    int m_error = 0;
};

// libxlsxwriter as Debian builds it writes numbers with printf's "%.16G", which takes the decimal
// separator of the C locale: in a program that adopted a German locale a cell would read "3,528".
// While it exists, the calling thread writes numbers with ".".
class PointDecimals {
public:
    PointDecimals() : m_c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (m_c != static_cast<locale_t>(nullptr))
            m_previous = uselocale(m_c);
    }
    ~PointDecimals() {
        if (m_c == static_cast<locale_t>(nullptr))
            return;
        uselocale(m_previous);
        freelocale(m_c);
    }
    PointDecimals(const PointDecimals&) = delete;
    PointDecimals& operator=(const PointDecimals&) = delete;

private:
    locale_t m_c;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

// The sheets in their order; the name of a sheet the workbook refused, "" when it took them all.
std::string addSheets(lxw_workbook* workbook, const Project& project, const ProjectEstimate& estimate) {
    const WorkbookFormats formats(workbook);
    const std::array<Ieee519OrderCheck, 2> pointChecks{
        CheckPointIeee519Orders(estimate.totals[0], estimate.supply, PCC1, Ieee519Edition::Y2014),
        CheckPointIeee519Orders(estimate.totals[1], estimate.supply, PCC2, Ieee519Edition::Y2014)};
    AddSummarySheet(workbook, formats, project, estimate, pointChecks);

    SpectrumSheetData total{kTotalSystemSheetName, "Total system: current spectrum (% of fundamental)",
                            &estimate.totals, pointChecks};
    if (!AddSpectrumSheet(workbook, formats, total))
        return total.name;

    for (const SystemEstimate& system : estimate.systems) {
        const std::string displayName = SystemDisplayName(project, system.index);
        SpectrumSheetData data{
            SystemSheetName(system.index, displayName),
            "System " + std::to_string(system.index) + " " + displayName +
                ": current spectrum (% of fundamental)",
            &system.pcc,
            {CheckContributionIeee519Orders(system.pcc[0], estimate.totals[0], estimate.supply, PCC1,
                                            Ieee519Edition::Y2014),
             CheckContributionIeee519Orders(system.pcc[1], estimate.totals[1], estimate.supply, PCC2,
                                            Ieee519Edition::Y2014)}};
        if (!AddSpectrumSheet(workbook, formats, data))
            return data.name;
    }
    return {};
}

} // namespace

WorkbookBytes EstimateWorkbook(const Project& project, const ProjectEstimate& estimate) {
    const TemporaryFile file;
    if (file.path().empty())
        return {{}, SystemErrorText(file.error())};

    const PointDecimals pointDecimals;
    lxw_workbook_options options{};
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(file.path().c_str(), &options);
    if (workbook == nullptr)
        return {{}, SystemErrorText(ENOMEM)};
    const std::string refused = addSheets(workbook, project, estimate);
    const lxw_error error = workbook_close(workbook);
    if (!refused.empty())
        return {{}, "The sheet name \"" + refused + "\" is not valid in a workbook."};
    if (error != LXW_NO_ERROR)
        return {{}, lxw_strerror(error)};

    std::ifstream in(file.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return {{}, SystemErrorText(EIO)};
    return {std::move(bytes), {}};
}

std::string WorkbookNotWritten(const std::string& file, const std::string& reason) {
    return "The workbook was not written to " + file + ":\n" + reason;
}

} // namespace quellix
