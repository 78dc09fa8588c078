<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>Comparison</name>
    <message numerus="yes">
        <source> (%n mit falschem Bild nicht gezählt)</source>
        <translation>
            <numerusform> (%n mit falschem Bild nicht gezählt)</numerusform>
            <numerusform> (%n mit falschem Bild nicht gezählt)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessSession</name>
    <message numerus="yes">
        <source>Alle Kerne: %n Zeichnungen gleichzeitig …</source>
        <translation>
            <numerusform>Alle Kerne: %n Zeichnung gleichzeitig …</numerusform>
            <numerusform>Alle Kerne: %n Zeichnungen gleichzeitig …</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message numerus="yes">
        <source>Den ganzen Verlauf (%n Einträge) löschen?</source>
        <translation>
            <numerusform>Den ganzen Verlauf (%n Eintrag) löschen?</numerusform>
            <numerusform>Den ganzen Verlauf (%n Einträge) löschen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge des Verlaufs löschen?</source>
        <translation>
            <numerusform>%n Eintrag des Verlaufs löschen?</numerusform>
            <numerusform>%n Einträge des Verlaufs löschen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge gelöscht.</source>
        <translation>
            <numerusform>%n Eintrag gelöscht.</numerusform>
            <numerusform>%n Einträge gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</source>
        <translation>
            <numerusform>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Eintrag.</numerusform>
            <numerusform>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message numerus="yes">
        <source>%n Zeile(n) des Verlaufs %1 sind unlesbar und werden übergangen; die Datei bleibt, wie sie ist.</source>
        <translation>
            <numerusform>%n Zeile des Verlaufs %1 ist unlesbar und wird übergangen; die Datei bleibt, wie sie ist.</numerusform>
            <numerusform>%n Zeilen des Verlaufs %1 sind unlesbar und werden übergangen; die Datei bleibt, wie sie ist.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistorySelection</name>
    <message numerus="yes">
        <source>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</source>
        <translation>
            <numerusform>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Eintrag.</numerusform>
            <numerusform>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryTextReporter</name>
    <message numerus="yes">
        <source>Verlauf %1: %n Eintrag/Einträge</source>
        <translation>
            <numerusform>Verlauf %1: %n Eintrag</numerusform>
            <numerusform>Verlauf %1: %n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JournalFile</name>
    <message numerus="yes">
        <source>„%1“ gibt es schon, mit %n Bytes darin; ein Protokoll beginnt in einer neuen oder leeren Datei</source>
        <translation>
            <numerusform>„%1“ gibt es schon, mit %n Byte darin; ein Protokoll beginnt in einer neuen oder leeren Datei</numerusform>
            <numerusform>„%1“ gibt es schon, mit %n Bytes darin; ein Protokoll beginnt in einer neuen oder leeren Datei</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReferenceText</name>
    <message numerus="yes">
        <source>Prozessor „%1“: Median %2 Kw, Bestwert %3 Kw; Absender: %n</source>
        <translation>
            <numerusform>Prozessor „%1“: Median %2 Kw, Bestwert %3 Kw; Absender: %n</numerusform>
            <numerusform>Prozessor „%1“: Median %2 Kw, Bestwert %3 Kw; Absender: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Alle Ergebnisse: %1 bis %2 Kw; Absender: %n</source>
        <translation>
            <numerusform>Alle Ergebnisse: %1 bis %2 Kw; Absender: %n</numerusform>
            <numerusform>Alle Ergebnisse: %1 bis %2 Kw; Absender: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>besser als etwa %1 % aller %n Ergebnisse</source>
        <translation>
            <numerusform>besser als etwa %1 % von %n Ergebnis</numerusform>
            <numerusform>besser als etwa %1 % aller %n Ergebnisse</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunTextReporter</name>
    <message numerus="yes">
        <source>
Alle Kerne (%n Zeichnungen gleichzeitig):
</source>
        <translation>
            <numerusform>
Alle Kerne (%n Zeichnung gleichzeitig):
</numerusform>
            <numerusform>
Alle Kerne (%n Zeichnungen gleichzeitig):
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StabilityTextReporter</name>
    <message numerus="yes">
        <source>%1 %2 J (über %n Bilder)</source>
        <translation>
            <numerusform>%1 %2 J (über %n Bild)</numerusform>
            <numerusform>%1 %2 J (über %n Bilder)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SubmissionAnswer</name>
    <message numerus="yes">
        <source> (in %n Sekunden)</source>
        <translation>
            <numerusform> (in %n Sekunde)</numerusform>
            <numerusform> (in %n Sekunden)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (in %n Minuten)</source>
        <translation>
            <numerusform> (in %n Minute)</numerusform>
            <numerusform> (in %n Minuten)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kw::BoundedHttp</name>
    <message numerus="yes">
        <source>zu viele Weiterleitungen (mehr als %n)</source>
        <translation>
            <numerusform>zu viele Weiterleitungen (mehr als %n)</numerusform>
            <numerusform>zu viele Weiterleitungen (mehr als %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kw::HistoryDialog</name>
    <message numerus="yes">
        <source>%n Eintrag/Einträge.</source>
        <translation>
            <numerusform>%n Eintrag.</numerusform>
            <numerusform>%n Einträge.</numerusform>
        </translation>
    </message>
</context>
</TS>
