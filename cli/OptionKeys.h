// The German long names of the command's options, the one spelling the modes declare,
// read and name in their messages (OptionNames turns the English ones into these first).
#pragma once

#include <QString>

namespace kw {

struct OptionKey {
    // Every mode
    static inline const QString Help = QStringLiteral("help");
    static inline const QString Version = QStringLiteral("version");
    static inline const QString Json = QStringLiteral("json");
    static inline const QString Csv = QStringLiteral("csv");
    static inline const QString Authority = QStringLiteral("ca-zertifikat");
    // The timed runs
    static inline const QString Runs = QStringLiteral("runs");
    static inline const QString Threads = QStringLiteral("threads");
    static inline const QString Save = QStringLiteral("save");
    static inline const QString NoHistory = QStringLiteral("ohne-verlauf");
    static inline const QString References = QStringLiteral("vergleichswerte");
    // Sending, after the runs or of a history entry
    static inline const QString Send = QStringLiteral("senden");
    static inline const QString Nick = QStringLiteral("nick");
    static inline const QString Sender = QStringLiteral("absender");
    static inline const QString MailProgram = QStringLiteral("mailprogramm");
    static inline const QString Collector = QStringLiteral("sammler");
    static inline const QString ByMail = QStringLiteral("per-mail");
    // The stability test and its journals
    static inline const QString Stability = QStringLiteral("dauertest");
    static inline const QString OneByOne = QStringLiteral("einzeln");
    static inline const QString Slice = QStringLiteral("je-prozessor");
    static inline const QString KeepGoing = QStringLiteral("weiter");
    static inline const QString Journal = QStringLiteral("protokoll");
    static inline const QString ReplaceJournal = QStringLiteral("protokoll-ersetzen");
    static inline const QString Evaluate = QStringLiteral("auswerten");
    static inline const QString Resume = QStringLiteral("fortsetzen");
    static inline const QString LoadChange = QStringLiteral("lastwechsel");
    static inline const QString Order = QStringLiteral("reihenfolge");
    static inline const QString Siblings = QStringLiteral("geschwister");
    // The stability test and the core map
    static inline const QString Unit = QStringLiteral("einheit");
    static inline const QString Diagram = QStringLiteral("diagramm"); // and --verlauf
    // The core map
    static inline const QString CoreMap = QStringLiteral("kernkarte");
    // The history commands
    static inline const QString ShowHistory = QStringLiteral("verlauf");
    static inline const QString RemoveHistory = QStringLiteral("verlauf-loeschen");
    static inline const QString Yes = QStringLiteral("ja");
    static inline const QString Compare = QStringLiteral("vergleich");
    static inline const QString Entry = QStringLiteral("eintrag");
};

} // namespace kw
