#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "teach/Language.h"

// Every text of the teaching, by name: the figures' terms and patterns (FigureWords), the
// sentences (LoadSentence, SpectrumSentence, WaveSentence), the tasks, the lane's label, the
// teaching window's and the web page's texts. A pattern holds {0}, {1} ... where its figures go.
// The names are the web page's keys too (web/Binding.cpp hands them to the page as they are).
#define ZARNOCK_TEACHING_TEXTS(X)                                                                  \
    /* figures and terms */                                                                        \
    X(wave) X(waves) X(latestWaves) X(perWave) X(windowOnWaves) X(windowNotYet) X(onRange)         \
    X(blockPattern) X(angle) X(switchingCounts) X(on) X(off) X(changeAtOnce) X(changeWaited)       \
    X(mainsNote) X(window) X(spreadTitle) X(latestWindow) X(allWindows) X(ideal) X(block)          \
    X(phaseTitle) X(phaseAngle) X(firingAngle) X(switching) X(perMinute) X(stepBack)               \
    X(stepForward) X(slow) X(laneName) X(mainsName) X(noWave) X(noWaveOnStrip) X(back)             \
    X(backAtStart) X(running) X(stopped) X(answer) X(check) X(threshold)                           \
    /* the load */                                                                                 \
    X(loadWaiting) X(loadEffect) X(numberRange) X(forLoad) X(forLoadAbove)                         \
    /* the spectra */                                                                              \
    X(burstIntro) X(burstNone) X(burstAll) X(burstPattern) X(phaseIntro) X(phaseNever)             \
    X(phaseHarmonics)                                                                              \
    /* a wave */                                                                                   \
    X(triacOn) X(triacOff) X(newLoadAtOnce) X(newLoadNext) X(waveSum) X(newSum) X(spokenPlus)      \
    X(spokenEquals) X(spokenMinus) X(spokenAtLeast) X(spokenBelow) X(spokenThen) X(waveReading)    \
    X(waveMains) X(mainsPassed) X(mainsBlocked)                                                    \
    /* the tasks: question, the unit beside the field, the words allowed in an answer, why the */  \
    /* answer is right ("#" for each figure) and a hint */                                         \
    X(task1) X(task1Unit) X(task1Words) X(task1Right) X(task1Hint)                                 \
    X(task2) X(task2Unit) X(task2Words) X(task2Right) X(task2Hint)                                 \
    X(task3) X(task3Unit) X(task3Words) X(task3Right) X(task3Hint)                                 \
    X(task4) X(task4Unit) X(task4Words) X(task4Right) X(task4Hint)                                 \
    X(task5) X(task5Unit) X(task5Words) X(task5Right) X(task5Hint)                                 \
    X(task6) X(task6Unit) X(task6Words) X(task6Right) X(task6Hint)                                 \
    X(task7) X(task7Unit) X(task7Words) X(task7Right) X(task7Hint)                                 \
    X(taskMissing) X(oneNumber) X(twoNumbers) X(notYet) X(numberOf)                                \
    /* the teaching window */                                                                      \
    X(windowTitle) X(pageWaves) X(pageIntro) X(chooseWindow) X(orLast) X(slowInstead) X(setValue) X(loadUnit)               \
    X(stripName) X(laneDescription) X(mainsDescription) X(phasePictureName) X(phaseDrawing)                        \
    /* the web page: the large view, the table as CSV, the address */                              \
    X(largeView) X(largeStrip) X(largeLane) X(largeMains) X(csvHead) X(csvFile) X(pngFile)         \
    X(addressIgnored) X(linkCopied)                                                                \
    /* the web page's texts; in teachIntro a link to a term is written [text](#id) */              \
    X(pageTitle) X(pageDescription) X(lesson) X(restart) X(copyLink) X(saveCsv) X(savePng)         \
    X(largeButton) X(language) X(teachTitle) X(teachIntro) X(time) X(asTable) X(laneNote)          \
    X(tableWave) X(tableBefore) X(tableLoad) X(tableSum) X(tableTriac) X(tableAfter)               \
    X(tableChange) X(whyTitle) X(why1) X(why2) X(burstSpectrumName) X(phaseSpectrumName)           \
    X(burstFire) X(spectrumNote) X(spectrumCaption) X(frequency) X(spectrumBurst)                  \
    X(spectrumPhase) X(thd) X(thdBurst) X(tasksTitle) X(tasksIntro) X(glossaryTitle)               \
    X(termTriac) X(termZeroCrossing) X(termBurst) X(termSum) X(defWave) X(defTriac) X(defZeroCrossing)          \
    X(defBurst) X(defSum) X(defWindow) X(defIdeal) X(defBlock) X(defPhaseAngle)                    \
    X(defFiringAngle) X(defSwitching)

enum class Text {
#define ZARNOCK_TEXT_ENUM(name) name,
    ZARNOCK_TEACHING_TEXTS(ZARNOCK_TEXT_ENUM)
#undef ZARNOCK_TEXT_ENUM
};

inline constexpr const char* kTextNames[] = {
#define ZARNOCK_TEXT_NAME(name) #name,
    ZARNOCK_TEACHING_TEXTS(ZARNOCK_TEXT_NAME)
#undef ZARNOCK_TEXT_NAME
};
inline constexpr std::size_t kTextCount = std::size(kTextNames);

// One language's catalogue: each text of the teaching (UTF-8) and how its numbers are written
// (a decimal comma or point). The German one (teach/WordsDe.cpp) and the English one
// (teach/WordsEn.cpp) are each the one place of their language's words.
class Words {
public:
    Words(char decimalSeparator, std::initializer_list<std::pair<Text, const char*>> texts);

    // The catalogue of a language, and of the current language (teach/Language.h).
    static const Words& Of(Language language);
    static const Words& Current() { return Of(CurrentLanguage()); }

    // The text; "" where the catalogue lacks it (the catalogue's test finds none lacking).
    const char* operator[](Text text) const
    {
        const char* words = texts_[static_cast<std::size_t>(text)];
        return words != nullptr ? words : "";
    }
    // Whether the catalogue holds the text (which may be empty, as a task without a unit has).
    bool Has(Text text) const { return texts_[static_cast<std::size_t>(text)] != nullptr; }

    // The pattern with its {0}, {1} ... replaced by the parts.
    std::string Fill(Text pattern, std::initializer_list<std::string_view> parts) const;

    // "," or ".", between the whole and the fraction of a decimal.
    char DecimalSeparator() const { return decimal_; }

private:
    char decimal_;
    std::array<const char*, kTextCount> texts_{};
};

// The German and the English catalogue (teach/WordsDe.cpp, teach/WordsEn.cpp).
const Words& GermanWords();
const Words& EnglishWords();
