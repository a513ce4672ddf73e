#include "web/TableExport.h"

#include <string>
#include <vector>

#include "teach/Words.h"
#include "web/WebSession.h"

namespace {

constexpr std::size_t kTableWaves = 100;
// A mains wave at 50 Hz lasts 20 ms: two hundredths of a second.
constexpr long kHundredthsPerWave = 2;

// Hundredths as "12,34" (or "12.34").
std::string Decimal(long hundredths, char separator)
{
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + separator + (cents.size() < 2 ? "0" : "") + cents;
}

} // namespace

std::string WavesCsv(const WebSession& session)
{
    const Words& words = Words::Current();
    const char decimal = words.DecimalSeparator();
    // Where the comma is the decimal separator, spreadsheets part the fields by semicolons.
    const std::string field(1, decimal == ',' ? ';' : ',');
    std::string csv = "\xEF\xBB\xBF";
    csv += words[Text::csvHead];
    csv += "\r\n";
    for (const WebSession::Wave& wave : session.LatestWaves(kTableWaves)) {
        const WaveRecord& r = wave.Record;
        csv += std::to_string(wave.Number) + field + Decimal((wave.Number - 1) * kHundredthsPerWave, decimal) + field
               + std::to_string(r.SumBefore) + field + std::to_string(r.Load) + field + std::to_string(r.Sum) + field
               + words[r.Conducted ? Text::on : Text::off] + field + std::to_string(r.SumAfter) + field
               + std::to_string(r.NewLoad) + "\r\n";
    }
    return csv;
}
