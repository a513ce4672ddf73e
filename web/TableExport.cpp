#include "web/TableExport.h"

#include <string>
#include <vector>

#include "web/WebSession.h"

namespace {

constexpr std::size_t kTableWaves = 100;
// A mains wave at 50 Hz lasts 20 ms: two hundredths of a second.
constexpr long kHundredthsPerWave = 2;

// Hundredths as "12,34".
std::string DecimalComma(long hundredths)
{
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

} // namespace

std::string WavesCsv(const WebSession& session)
{
    std::string csv = "\xEF\xBB\xBF"
                      "Welle;Beginn in s (50 Hz);Summe vorher;Last in %;Summe;Triac;Summe nachher;Last danach in %\r\n";
    for (const WebSession::Wave& wave : session.LatestWaves(kTableWaves)) {
        const WaveRecord& r = wave.Record;
        csv += std::to_string(wave.Number) + ";" + DecimalComma((wave.Number - 1) * kHundredthsPerWave) + ";"
               + std::to_string(r.SumBefore) + ";" + std::to_string(r.Load) + ";" + std::to_string(r.Sum) + ";"
               + (r.Conducted ? "an" : "aus") + ";" + std::to_string(r.SumAfter) + ";" + std::to_string(r.NewLoad)
               + "\r\n";
    }
    return csv;
}
