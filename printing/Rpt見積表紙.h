#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportSection.h"
#include "printing/表紙文字情報.h"

#include <array>

// The printed cover sheet: one A4 portrait page with the eight blocks of the
// design, each in its own font, colour and alignment at its page top. The
// report copies the blocks when it is created and reads nothing afterwards.
class Rpt見積表紙
{
public:
    static constexpr int kPrintWidth = 9690;

    explicit Rpt見積表紙(const std::array<表紙文字情報, 9>& blocks = arr表紙文字);

    ReportDocument run();

    // The field of each block, blocks 0 to 7.
    static const std::array<QString, CoverSheet::kBlocks>& fieldNames();

private:
    PageSetup Report_ReportStart() const;
    ReportSection PageHeader_Format() const;

    std::array<表紙文字情報, 9> m_blocks;
};
