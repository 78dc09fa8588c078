// The contract between the program that sends a result and the collector that receives it:
// the JSON report's format number, its keys, and the names of the result mail's attachments.
// Machine-readable: none of it changes with the language.
#pragma once

#include <QLatin1String>

namespace kw {

struct ReportFormat {
    // 1: the first format.
    // 2: "all_core.ratio_to_one_thread" became "pictures_per_second_ratio", a ratio of rates.
    // 3: a row of "references" is data: "name" is the machine alone (no longer the window's
    //    caption with its score), beside "score" and "clock_mhz".
    static constexpr int Current = 3;
    // The oldest format a reader still takes.
    static constexpr int Oldest = 1;

    // The result mail's attachments: the best run as result.bh holds it, and the report.
    static constexpr const char* RecordAttachment = "Ergebnis.bh";
    static constexpr const char* ReportAttachment = "Bericht.json";
    // The result mail's subject and note, the window's and the command line's alike, so that a
    // collector cannot tell the two apart by them.
    static constexpr const char* MailSubject = "Kringelwert-Ergebnis";
};

// The report's keys, written and read by this library alone.
namespace ReportKey {
inline constexpr QLatin1String Format("format");
inline constexpr QLatin1String Program("program");
inline constexpr QLatin1String Version("version");
inline constexpr QLatin1String Build("build");
inline constexpr QLatin1String IterationLimit("iteration_limit");
inline constexpr QLatin1String ExpectedFingerprint("expected_fingerprint");
inline constexpr QLatin1String Environment("environment");
inline constexpr QLatin1String ClockMHz("clock_mhz");
inline constexpr QLatin1String Runs("runs");
inline constexpr QLatin1String Summary("summary");
inline constexpr QLatin1String AllCore("all_core");
inline constexpr QLatin1String References("references");
inline constexpr QLatin1String Save("save");
inline constexpr QLatin1String Valid("valid");

// build
inline constexpr QLatin1String Type("type");
inline constexpr QLatin1String Compiler("compiler");
inline constexpr QLatin1String Optimized("optimized");
inline constexpr QLatin1String Sanitized("sanitized");
inline constexpr QLatin1String Comparable("comparable");

// environment
inline constexpr QLatin1String ProcessorModel("processor_model");
inline constexpr QLatin1String OnlineProcessors("online_processors");
inline constexpr QLatin1String Governor("governor");
inline constexpr QLatin1String LoadAverage("load_average_1min");
inline constexpr QLatin1String OnBattery("on_battery");
inline constexpr QLatin1String VirtualMachine("virtual_machine");
inline constexpr QLatin1String Warnings("warnings");

// clock_mhz
inline constexpr QLatin1String Before("before");
inline constexpr QLatin1String After("after");

// a run
inline constexpr QLatin1String Run("run");
inline constexpr QLatin1String ElapsedMs("elapsed_ms");
inline constexpr QLatin1String Score("score");
inline constexpr QLatin1String Fingerprint("fingerprint");
inline constexpr QLatin1String Processor("processor");

// summary
inline constexpr QLatin1String ValidRuns("valid_runs");
inline constexpr QLatin1String MedianScore("median_score");
inline constexpr QLatin1String MinScore("min_score");
inline constexpr QLatin1String MaxScore("max_score");
inline constexpr QLatin1String SpreadPercent("spread_percent");
inline constexpr QLatin1String ScorePerGHz("score_per_ghz");
inline constexpr QLatin1String GaugePercent("gauge_percent");

// all_core
inline constexpr QLatin1String Threads("threads");
inline constexpr QLatin1String WallMs("wall_ms");
inline constexpr QLatin1String MsPerPicture("ms_per_picture");
inline constexpr QLatin1String PicturesPerSecondRatio("pictures_per_second_ratio");
inline constexpr QLatin1String WrongPictures("wrong_pictures");

// a reference row (and clock_mhz, score, gauge_percent)
inline constexpr QLatin1String Name("name");

// save
inline constexpr QLatin1String Requested("requested");
inline constexpr QLatin1String Saved("saved");
inline constexpr QLatin1String StoredScoreBefore("stored_score_before");
inline constexpr QLatin1String Error("error");
} // namespace ReportKey

} // namespace kw
