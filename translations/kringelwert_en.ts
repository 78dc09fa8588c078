<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>BoundedHttp</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>der Server antwortet mit HTTP %1 %2</source>
        <translation>the server answers with HTTP %1 %2</translation>
    </message>
</context>
<context>
    <name>BuildInfo</name>
    <message>
        <source>ohne Build-Typ</source>
        <translation>no build type</translation>
    </message>
    <message>
        <source>, mit Sanitizern</source>
        <translation>, with sanitizers</translation>
    </message>
    <message>
        <source>Warnung: Dieses Programm ist kein optimierter Release-Build (%1); seine Zeiten und Raten sind mit keinem anderen Ergebnis vergleichbar.</source>
        <translation>Warning: this program is not an optimized release build (%1); its times and rates are comparable with no other result.</translation>
    </message>
</context>
<context>
    <name>CheckedFileSet</name>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>CheckedOutput</name>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>nur %1 von %2 Bytes geschrieben</source>
        <translation>only %1 of %2 bytes written</translation>
    </message>
</context>
<context>
    <name>CollectorCommand</name>
    <message>
        <source>Aufruf: kringelwert-sammler [Optionen] BEFEHL [ARGUMENT]

</source>
        <translation>Usage: kringelwert-sammler [options] COMMAND [ARGUMENT]

</translation>
    </message>
    <message>
        <source>

Optionen:
</source>
        <translation>

Options:
</translation>
    </message>
    <message>
        <source>kringelwert-sammler: Die Nachricht lässt sich nicht von der Standardeingabe lesen.</source>
        <translation>kringelwert-sammler: The message cannot be read from standard input.</translation>
    </message>
    <message>
        <source>Schon erfasst: %1</source>
        <translation>Already recorded: %1</translation>
    </message>
    <message>
        <source>Angenommen: %1, %2 Kw @ %3 MHz%4</source>
        <translation>Accepted: %1, %2 Kw @ %3 MHz%4</translation>
    </message>
    <message>
        <source> (unplausibel, wird nicht gezählt)</source>
        <translation> (implausible, not counted)</translation>
    </message>
    <message>
        <source>Abgelehnt: %1</source>
        <translation>Rejected: %1</translation>
    </message>
    <message>
        <source>kringelwert-sammler: %1 übersprungen: %2</source>
        <translation>kringelwert-sammler: %1 skipped: %2</translation>
    </message>
    <message>
        <source>%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst.</source>
        <translation>%1 messages: %2 accepted, %3 rejected, %4 already recorded.</translation>
    </message>
    <message>
        <source>unplausibel (höchstens %1 Takte je Iteration, mindestens %2 möglich)</source>
        <translation>implausible (at most %1 clock ticks per iteration, at least %2 possible)</translation>
    </message>
    <message>
        <source>ausgeblendet</source>
        <translation>hidden</translation>
    </message>
    <message>
        <source>Bericht nicht geprüft: %1</source>
        <translation>report not checked: %1</translation>
    </message>
    <message>
        <source>Nr. %1  %2  %3  %4  %5 Kw @ %6 MHz
    %7</source>
        <translation>No. %1  %2  %3  %4  %5 Kw @ %6 MHz
    %7</translation>
    </message>
    <message>
        <source>Keine unplausiblen oder ausgeblendeten Ergebnisse.</source>
        <translation>No implausible or hidden results.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: %1 lässt sich nicht schreiben: %2</source>
        <translation>kringelwert-sammler: %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>kringelwert-sammler: Die Datenbank %1 gibt es nicht.</source>
        <translation>kringelwert-sammler: The database %1 does not exist.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: kein angenommenes Ergebnis Nr. %1.</source>
        <translation>kringelwert-sammler: no accepted result no. %1.</translation>
    </message>
    <message>
        <source>Nr. %1 ist ausgeblendet.</source>
        <translation>No. %1 is hidden.</translation>
    </message>
    <message>
        <source>Nr. %1 ist wieder sichtbar.</source>
        <translation>No. %1 is visible again.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: keine abgelehnte Nachricht Nr. %1.</source>
        <translation>kringelwert-sammler: no rejected message no. %1.</translation>
    </message>
    <message>
        <source>Nr. %1  %2  %3  %4
    %5</source>
        <translation>No. %1  %2  %3  %4
    %5</translation>
    </message>
    <message>
        <source>(kein Absender)</source>
        <translation>(no sender)</translation>
    </message>
    <message>
        <source>(%1 Bytes)</source>
        <translation>(%1 bytes)</translation>
    </message>
    <message>
        <source>Keine abgelehnten Nachrichten.</source>
        <translation>No rejected messages.</translation>
    </message>
    <message>
        <source>Angenommen: %1
Abgelehnt: %2
Verschiedene Absender: %3
Unplausibel (nicht gezählt): %4
Ausgeblendet: %5</source>
        <translation>Accepted: %1
Rejected: %2
Distinct senders: %3
Implausible (not counted): %4
Hidden: %5</translation>
    </message>
    <message>
        <source>Diese Hilfe zeigen.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Die Version zeigen.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>SQLite-Datenbankdatei.</source>
        <translation>SQLite database file.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>PostgreSQL-Verbindung (Schlüssel=Wert, ohne Passwort).</source>
        <translation>PostgreSQL connection (key=value, without password).</translation>
    </message>
    <message>
        <source>VERBINDUNG</source>
        <translation>CONNECTION</translation>
    </message>
    <message>
        <source>Rangliste als CSV.</source>
        <translation>Ranking as CSV.</translation>
    </message>
    <message>
        <source>Rangliste oder Statistik als JSON.</source>
        <translation>Ranking or statistics as JSON.</translation>
    </message>
    <message>
        <source>Rangliste als HTML-Seite in DATEI (&quot;-&quot;: Standardausgabe).</source>
        <translation>Ranking as an HTML page in FILE (&quot;-&quot;: standard output).</translation>
    </message>
    <message>
        <source>abgelehnt NR: die Nachricht unverändert, auch auf einem Terminal.</source>
        <translation>rejected NO: the message unchanged, also on a terminal.</translation>
    </message>
    <message>
        <source>einliefern: höchstens so viele Sekunden, sonst Exit 75 (Vorgabe %1).</source>
        <translation>deliver: at most this many seconds, else exit 75 (default %1).</translation>
    </message>
    <message>
        <source>SEKUNDEN</source>
        <translation>SECONDS</translation>
    </message>
    <message>
        <source>rangliste: nur die ersten N Plätze (Gleichstände eingeschlossen).</source>
        <translation>ranking: only the first N places (ties included).</translation>
    </message>
    <message>
        <source>rangliste: die nicht gezählten Ergebnisse (unplausibel, ausgeblendet) mit Nummer.</source>
        <translation>ranking: the results not counted (implausible, hidden) with their number.</translation>
    </message>
    <message>
        <source>--html: die Seite verweist auf die CSV-Fassung unter URL.</source>
        <translation>--html: the page links to the CSV version at URL.</translation>
    </message>
    <message>
        <source>--html: die Seite verweist auf die JSON-Fassung unter URL.</source>
        <translation>--html: the page links to the JSON version at URL.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: %1
Hilfe: kringelwert-sammler --hilfe</source>
        <translation>kringelwert-sammler: %1
Help: kringelwert-sammler --help</translation>
    </message>
    <message>
        <source>Kein Befehl angegeben.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>--frist braucht eine positive Zahl von Sekunden.</source>
        <translation>--deadline needs a positive number of seconds.</translation>
    </message>
    <message>
        <source>--top braucht eine positive ganze Zahl.</source>
        <translation>--top needs a positive whole number.</translation>
    </message>
    <message>
        <source>--csv, --json und --html schließen einander aus.</source>
        <translation>--csv, --json and --html exclude one another.</translation>
    </message>
    <message>
        <source>--datenbank und --postgresql schließen einander aus.</source>
        <translation>--database and --postgresql exclude one another.</translation>
    </message>
    <message>
        <source>Kein Datenordner bekannt: bitte --datenbank angeben.</source>
        <translation>No data folder known: please give --database.</translation>
    </message>
    <message>
        <source>%1 nimmt keine weiteren Argumente.</source>
        <translation>%1 takes no further arguments.</translation>
    </message>
    <message>
        <source>%1 braucht genau eine Nummer (siehe rangliste).</source>
        <translation>%1 needs exactly one number (see ranking).</translation>
    </message>
    <message>
        <source>Unbekannter Befehl „%1“.</source>
        <translation>Unknown command “%1”.</translation>
    </message>
    <message>
        <source>--html: die Sprache der Seite, de oder en (Vorgabe de, unabhängig vom Gebietsschema).</source>
        <translation>--html: the page&apos;s language, de or en (default de, whatever the locale).</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>--sprache braucht de oder en, nicht „%1“.</source>
        <translation>--language needs de or en, not “%1”.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: Die Frist für das Einliefern ist abgelaufen; die Datenbank antwortet nicht. Später erneut versuchen.
</source>
        <translation>kringelwert-sammler: The deadline for delivering has passed; the database does not answer. Try again later.
</translation>
    </message>
    <message>
        <source>Der Verweis %1 zeigt ins Leere.</source>
        <translation>The link %1 points nowhere.</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe).</source>
        <translation>%1 is not a regular file (a folder, a device or a pipe).</translation>
    </message>
    <message>
        <source>%1 ist die Datenbank selbst oder ihr Journal; die Seite würde sie überschreiben.</source>
        <translation>%1 is the database itself or its journal; the page would overwrite it.</translation>
    </message>
    <message>
        <source>rangliste: in der Tabelle auch, warum ein Eintrag ungeprüft ist.</source>
        <translation>ranking: also show in the table why an entry is unchecked.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: Die Standardausgabe lässt sich nicht schreiben (Platte voll, Pipe geschlossen?).</source>
        <translation>kringelwert-sammler: Standard output cannot be written (disk full, pipe closed?).</translation>
    </message>
    <message>
        <source>--html DATEI: dieselbe Rangliste auch als CSV in CSV-DATEI.</source>
        <translation>--html FILE: the same ranking also as CSV in CSV-FILE.</translation>
    </message>
    <message>
        <source>--html DATEI: dieselbe Rangliste auch als JSON in JSON-DATEI.</source>
        <translation>--html FILE: the same ranking also as JSON in JSON-FILE.</translation>
    </message>
    <message>
        <source>--csv-datei und --json-datei gelten nur mit --html DATEI.</source>
        <translation>--csv-file and --json-file apply only with --html FILE.</translation>
    </message>
    <message>
        <source>Sammelt die gemailten Kringelwert-Ergebnisse in einer Datenbank und veröffentlicht die Rangliste.</source>
        <extracomment>The first line of the collector&apos;s help.</extracomment>
        <translation>Collects the mailed Kringelwert results in a database and publishes the ranking.</translation>
    </message>
    <message>
        <source>

Befehle:
</source>
        <translation>

Commands:
</translation>
    </message>
    <message>
        <source>Ein Ergebnis, dessen Punkte bei seiner Taktrate weniger Takte je Iteration bedeuten,
als ein x86-Prozessor braucht, ist unplausibel: es bleibt gespeichert, zählt aber nie.
Das Datum ist immer der Eingang beim Sammler, nicht das Datum der Mail.

Datenbank: SQLite-Datei aus --datenbank, sonst $KRINGELWERT_SAMMLER_DATENBANK, sonst für den
Dienstbenutzer %1 (Heimatordner %2) dort ergebnisse.sqlite,
sonst $XDG_DATA_HOME/kringelwert-sammler/ergebnisse.sqlite. PostgreSQL mit --postgresql oder
$KRINGELWERT_SAMMLER_POSTGRESQL, z. B. &quot;host=/run/postgresql dbname=kringelwert&quot;;
ein Passwort gehört nach ~/.pgpass. Nur %3 legen eine Datenbank an,
%4 ändern nur eine bestehende;
%5 lesen nur und gehen auch auf einer schreibgeschützten.

Eine Nachricht über 1 MiB wird abgelehnt und gekürzt gespeichert. Von abgelehnten Nachrichten
bleibt der Text der neuesten 1000 erhalten, von älteren nur Absender, Grund und Größe.
Auf einem Terminal zeigt abgelehnt NR Steuerzeichen sichtbar (^[), mit --roh unverändert.

Exit-Codes (sysexits.h): 0 erledigt (auch: abgelehnt erfasst, schon bekannt),
64 falscher Aufruf (bei einliefern 75, damit keine Nachricht verloren geht; ein Passwort
   in der Verbindung immer 64), 65 Datenbank beschädigt oder keine des Sammlers,
   bei abgelehnt, ausblenden und einblenden: keine solche Nummer, bei importieren:
   Nachrichten, die die Datenbank verweigert (die übrigen sind erfasst),
66 Datenbank oder Postfach fehlt, ist leer oder unlesbar, 73 Seite nicht ganz schreibbar
   (die alte bleibt) oder ihr Pfad ist die Datenbank oder keine gewöhnliche Datei,
74 Ein-/Ausgabefehler der Datenbank (Platte voll, ein Ordner statt einer Datei) oder der
   Standardausgabe (volles Gerät, geschlossene Pipe),
75 vorübergehender Fehler (Datenbank gesperrt, nicht erreichbar oder zu langsam, Frist
   abgelaufen; später erneut versuchen), 77 keine Berechtigung für die Datenbank,
78 Datenbank einer neueren Version oder Treiber fehlt.
einliefern antwortet auf jeden Datenbankfehler 75, damit die Nachricht in der Warteschlange bleibt.
importieren überspringt in einem Maildir Verweise, Geräte, Pipes und Ordner und meldet sie.</source>
        <extracomment>The collector&apos;s help after its list of commands. %1 is the service user, %2 its home folder; %3 the commands that make a database, %4 those that change one, %5 those that only read (each a list of names); the command and option names stay.</extracomment>
        <translation>A result whose points mean fewer clock ticks per iteration at its clock rate
than an x86 processor needs is implausible: it stays stored but never counts.
The date is always the arrival at the collector, not the date of the mail.

Database: SQLite file from --database, else $KRINGELWERT_SAMMLER_DATENBANK, else for the
service user %1 (home folder %2) ergebnisse.sqlite there,
else $XDG_DATA_HOME/kringelwert-sammler/ergebnisse.sqlite. PostgreSQL with --postgresql or
$KRINGELWERT_SAMMLER_POSTGRESQL, e.g. &quot;host=/run/postgresql dbname=kringelwert&quot;;
a password belongs in ~/.pgpass. Only %3 create a database,
%4 change only an existing one;
%5 only read and also work on a read-only one.

A message over 1 MiB is rejected and stored cut short. Of rejected messages
the text of the newest 1000 is kept, of older ones only sender, reason and size.
On a terminal rejected NO shows control characters visibly (^[), with --raw unchanged.

Exit codes (sysexits.h): 0 done (also: rejection recorded, already known),
64 wrong usage (75 for deliver, so that no message is lost; a password
   in the connection always 64), 65 database damaged or not the collector&apos;s,
   for rejected, hide and show: no such number, for import:
   messages the database refuses (the others are recorded),
66 database or mailbox missing or unreadable, 73 page not writable,
74 input/output error of the database (disk full, a folder instead of a file),
75 temporary error (database locked, unreachable or too slow, deadline
   passed; try again later), 77 no permission for the database,
78 database of a newer version or driver missing.
deliver answers every database error with 75, so that the message stays in the queue.
import skips links, devices, pipes and folders in a Maildir and reports them.</translation>
    </message>
    <message>
        <source>kringelwert-sammler: Nachricht %1 nicht erfasst: %2</source>
        <translation>kringelwert-sammler: message %1 not recorded: %2</translation>
    </message>
    <message>
        <source>%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst, %5 nicht erfasst.</source>
        <translation>%1 messages: %2 accepted, %3 rejected, %4 already recorded, %5 not recorded.</translation>
    </message>
    <message>
        <source>eine Nachricht von der Standardeingabe erfassen (Zustell-Pipe)</source>
        <translation>take one message from standard input (delivery pipe)</translation>
    </message>
    <message>
        <source>PFAD</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>alle Nachrichten eines Maildir (cur/, new/) oder einer mbox-Datei erfassen</source>
        <translation>take all messages of a Maildir (cur/, new/) or an mbox file</translation>
    </message>
    <message>
        <source>%1 braucht genau einen Pfad (Maildir oder mbox-Datei).</source>
        <translation>%1 needs exactly one path (Maildir or mbox file).</translation>
    </message>
    <message>
        <source>NR</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>das angenommene Ergebnis NR aus der Rangliste nehmen</source>
        <translation>take the accepted result NO out of the ranking</translation>
    </message>
    <message>
        <source>es wieder zeigen</source>
        <translation>show it again</translation>
    </message>
    <message>
        <source>[NR]</source>
        <translation>[NO]</translation>
    </message>
    <message>
        <source>abgelehnte Nachrichten mit Grund; mit NR die ganze Nachricht</source>
        <translation>rejected messages with their reason; with NO the whole message</translation>
    </message>
    <message>
        <source>%1 nimmt höchstens eine Nummer.</source>
        <translation>%1 takes at most one number.</translation>
    </message>
    <message>
        <source>Anzahl angenommen, abgelehnt, verschiedene Absender, unplausibel,
ausgeblendet (--json möglich)</source>
        <translation>number accepted, rejected, distinct senders, implausible,
hidden (--json possible)</translation>
    </message>
    <message>
        <source>--html DATEI: höchstens N Einträge je Seite, weitere in DATEI-2, DATEI-3, … (Vorgabe 500).</source>
        <translation>--html FILE: at most N entries per page, further ones in FILE-2, FILE-3, … (default 500).</translation>
    </message>
    <message>
        <source>--je-seite braucht eine positive ganze Zahl.</source>
        <translation>--per-page needs a positive whole number.</translation>
    </message>
    <message>
        <source>bestes plausibles Ergebnis je Absenderadresse, höchstes zuerst
(Tabelle; --csv, --json oder --html DATEI, dazu --csv-datei
und --json-datei; --top N; --je-seite N Einträge je Seite;
--unplausibel: was nicht gezählt wird, mit Nummer;
--grund: warum ein Eintrag ungeprüft ist)</source>
        <translation>best plausible result per sender address, highest first
(table; --csv, --json or --html FILE, with --csv-file
and --json-file; --top N; --per-page N entries per page;
--implausible: what is not counted, with its number;
--reasons: why an entry is unchecked)</translation>
    </message>
    <message>
        <source>http: die Adresse der veröffentlichten Seiten, für den Verweis auf den Eintrag.</source>
        <translation>http: the address of the published pages, for the link to the entry.</translation>
    </message>
    <message>
        <source>http: höchstens N Anfragen je Client-Adresse und Stunde (Vorgabe 60, 0: keine Grenze).</source>
        <translation>http: at most N requests per client address and hour (default 60, 0: no limit).</translation>
    </message>
    <message>
        <source>http: höchstens N neue Ergebnisse je Absender und Stunde (Vorgabe 20, 0: keine Grenze).</source>
        <translation>http: at most N new results per sender and hour (default 20, 0: no limit).</translation>
    </message>
    <message>
        <source>--seiten-adresse braucht eine http(s)-Adresse.</source>
        <translation>--pages-url needs an http(s) address.</translation>
    </message>
    <message>
        <source>%1 Nachrichten</source>
        <translation>%1 messages</translation>
    </message>
    <message>
        <source>, %1 je Sekunde</source>
        <translation>, %1 per second</translation>
    </message>
    <message>
        <source>, noch etwa %1:%2</source>
        <translation>, about %1:%2 left</translation>
    </message>
    <message>
        <source>Der Sammler ist gerade beschäftigt; bitte später noch einmal.</source>
        <translation>The collector is busy right now; please try again later.</translation>
    </message>
    <message>
        <source>eine Nachricht als CGI-Programm eines Webservers erfassen (POST,
message/rfc822) und mit Platz und Verweis als JSON antworten</source>
        <translation>take one message as a web server&apos;s CGI program (POST,
message/rfc822) and answer with place and link as JSON</translation>
    </message>
    <message>
        <source>kringelwert-sammler: „%1“ ist keine Nummer (eine ganze Zahl ab 1).</source>
        <translation>kringelwert-sammler: “%1” is not a number (a whole number from 1).</translation>
    </message>
    <message>
        <source>--csv-verweis braucht eine http(s)-Adresse oder einen relativen Pfad.</source>
        <translation>--csv-link needs an http(s) address or a relative path.</translation>
    </message>
    <message>
        <source>--json-verweis braucht eine http(s)-Adresse oder einen relativen Pfad.</source>
        <translation>--json-link needs an http(s) address or a relative path.</translation>
    </message>
    <message>
        <source>--je-adresse braucht eine ganze Zahl ab 0.</source>
        <translation>--per-client needs a whole number from 0.</translation>
    </message>
    <message>
        <source>--je-absender braucht eine ganze Zahl ab 0.</source>
        <translation>--per-sender needs a whole number from 0.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>both names</comment>
        <extracomment>A command&apos;s or option&apos;s German name (%1) and its English alias (%2): the reader&apos;s language first.</extracomment>
        <translation>%2, %1</translation>
    </message>
    <message>
        <source>de</source>
        <comment>language of the command names</comment>
        <extracomment>&quot;en&quot; in the English translation: the help&apos;s sentences name the commands in English.</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <comment>the last two of a list</comment>
        <extracomment>The last two of a list of names in a sentence (&quot;rangliste, abgelehnt und statistik&quot;).</extracomment>
        <translation>%1 and %2</translation>
    </message>
</context>
<context>
    <name>CollectorDatabase</name>
    <message>
        <source>Die Nachricht lässt sich nicht speichern</source>
        <translation>The message cannot be stored</translation>
    </message>
    <message>
        <source>Alte abgelehnte Nachrichten lassen sich nicht kürzen</source>
        <translation>Old rejected messages cannot be shortened</translation>
    </message>
    <message>
        <source>Die Rangliste lässt sich nicht lesen</source>
        <translation>The ranking cannot be read</translation>
    </message>
    <message>
        <source>Der Eintrag lässt sich nicht ändern</source>
        <translation>The entry cannot be changed</translation>
    </message>
    <message>
        <source>Der Schlüssel der Kennungen ist nicht lesbar</source>
        <translation>The key of the tags cannot be read</translation>
    </message>
    <message>
        <source>Die abgelehnten Nachrichten lassen sich nicht lesen</source>
        <translation>The rejected messages cannot be read</translation>
    </message>
    <message>
        <source>Die Nachricht lässt sich nicht lesen</source>
        <translation>The message cannot be read</translation>
    </message>
    <message>
        <source>Die Zählung lässt sich nicht lesen</source>
        <translation>The count cannot be read</translation>
    </message>
    <message>
        <source>Die Rangliste lässt sich nicht nachführen</source>
        <translation>The ranking cannot be brought up to date</translation>
    </message>
    <message>
        <source>Der Platz in der Rangliste lässt sich nicht lesen</source>
        <translation>The place in the ranking cannot be read</translation>
    </message>
    <message>
        <source>Der Bericht lässt sich nicht lesen</source>
        <translation>The report cannot be read</translation>
    </message>
    <message>
        <source>Die Anfrage lässt sich nicht vermerken</source>
        <translation>The request cannot be noted</translation>
    </message>
    <message>
        <source>Die Ergebnisse des Absenders lassen sich nicht zählen</source>
        <translation>The sender&apos;s results cannot be counted</translation>
    </message>
</context>
<context>
    <name>CollectorSchema</name>
    <message>
        <source>Der Schlüssel der Kennungen ist nicht schreibbar</source>
        <translation>The key of the tags cannot be written</translation>
    </message>
    <message>
        <source>Die Schema-Version ist nicht lesbar</source>
        <translation>The schema version cannot be read</translation>
    </message>
    <message>
        <source>Die Datenbank hat die Schema-Version %1, dieses Programm kennt nur bis %2.</source>
        <translation>The database has schema version %1; this program knows only up to %2.</translation>
    </message>
    <message>
        <source>Die Schema-Version ist nicht schreibbar</source>
        <translation>The schema version cannot be written</translation>
    </message>
    <message>
        <source>Die Datenbank lässt sich nicht lesen</source>
        <translation>The database cannot be read</translation>
    </message>
    <message>
        <source>Die Datenbank ist leer; sie entsteht mit dem ersten Einliefern oder Importieren.</source>
        <translation>The database is empty; it is made by the first einliefern or importieren.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Datenbank des Sammlers: ihr fehlen dessen Tabellen.</source>
        <translation>The file is not a database of the collector: it lacks the collector&apos;s tables.</translation>
    </message>
    <message>
        <source>Die PostgreSQL-Datenbank enthält noch keine Tabellen des Sammlers; sie entstehen mit dem ersten Einliefern oder Importieren.</source>
        <translation>The PostgreSQL database holds none of the collector&apos;s tables yet; they are made by the first einliefern or importieren.</translation>
    </message>
    <message>
        <source>Die Gründe der abgelehnten Nachrichten lassen sich nicht umschreiben</source>
        <translation>The reasons of the rejected messages cannot be rewritten</translation>
    </message>
    <message>
        <source>Die Threads der Mehrkernwerte lassen sich nicht übernehmen</source>
        <translation>The threads of the multi-core scores cannot be taken over</translation>
    </message>
</context>
<context>
    <name>CollectorSend</name>
    <message>
        <source>Die Adresse des Sammlers %1 (aus %2 oder beim Bauen gesetzt) taugt nicht: %3.</source>
        <translation>The collector&apos;s address %1 (from %2 or set at build time) will not do: %3.</translation>
    </message>
    <message>
        <source>Gesendet wird über HTTPS an den Sammler %1, als %2 &lt;%3&gt;:</source>
        <translation>Sending over HTTPS to the collector %1, as %2 &lt;%3&gt;:</translation>
    </message>
    <message>
        <source>Die Mail ließ sich nicht zusammensetzen.</source>
        <translation>The mail could not be put together.</translation>
    </message>
    <message>
        <source>Die Antwort des Sammlers ist nicht im Verlauf: %1</source>
        <translation>The collector&apos;s answer is not in the history: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>„%1“</source>
        <extracomment>Quotation marks around a value from the command line.</extracomment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --%2: erwartet wird eine Dauer wie „30s“, „10m“ oder „2h“ (ohne Einheit Sekunden), von 1 Sekunde bis 7 Tage</source>
        <translation>invalid value %1 for --%2: expected a duration such as “30s”, “10m” or “2h” (seconds without a unit), from 1 second to 7 days</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --senden</source>
        <translation>--%1 applies only with --send</translation>
    </message>
    <message>
        <source> (--nick und --absender)</source>
        <translation> (--nick and --sender)</translation>
    </message>
    <message>
        <source>ungültiger Wert für --nick: erwartet wird ein Name mit höchstens %1 Zeichen ohne Steuerzeichen</source>
        <translation>invalid value for --nick: expected a name of at most %1 characters without control characters</translation>
    </message>
    <message>
        <source>unerwartetes Argument %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --runs: erwartet wird eine ganze Zahl ab 1</source>
        <translation>invalid value %1 for --runs: expected a whole number from 1</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --threads: erwartet wird „all“ oder eine ganze Zahl von 1 bis %2</source>
        <translation>invalid value %1 for --threads: expected “all” or a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>--%1 gehört zu den gemessenen Läufen und lässt sich nicht mit --dauertest verbinden</source>
        <translation>--%1 belongs to the timed runs and cannot be combined with --stability-test</translation>
    </message>
    <message>
        <source>--je-prozessor gilt nur mit --einzeln</source>
        <translation>--per-processor applies only with --one-by-one</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --diagramm: erwartet wird ein Dateiname auf .svg oder .png</source>
        <translation>invalid value %1 for --diagram: expected a file name ending in .svg or .png</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --dauertest</source>
        <translation>--%1 applies only with --stability-test</translation>
    </message>
    <message>
        <source>--verlauf-loeschen braucht eine Auswahl (z. B. „3“, „3-9“, „letzte:5“) oder „alle“</source>
        <translation>--delete-history needs a selection (e.g. “3”, “3-9”, “last:5”) or “all”</translation>
    </message>
    <message>
        <source>--vergleich braucht zwei Ergebnisse: kringelwert --vergleich A B</source>
        <translation>--compare needs two results: kringelwert --compare A B</translation>
    </message>
    <message>
        <source>--eintrag gilt nur mit --senden</source>
        <translation>--entry applies only with --send</translation>
    </message>
    <message>
        <source>--ja gilt nur mit --verlauf-loeschen</source>
        <translation>--yes applies only with --delete-history</translation>
    </message>
    <message>
        <source>--csv und --json lassen sich nicht verbinden</source>
        <translation>--csv and --json cannot be combined</translation>
    </message>
    <message>
        <source>--%1 und --%2 lassen sich nicht verbinden</source>
        <translation>--%1 and --%2 cannot be combined</translation>
    </message>
    <message>
        <source>--%1 gehört zu einer Messung und lässt sich nicht mit --%2 verbinden</source>
        <translation>--%1 belongs to a measurement and cannot be combined with --%2</translation>
    </message>
    <message>
        <source>--%1 lässt sich nicht mit --%2 verbinden: die Einstellungen kommen aus dem Protokoll</source>
        <translation>--%1 cannot be combined with --%2: the settings come from the journal</translation>
    </message>
    <message>
        <source>--%1 braucht den Namen eines Protokolls</source>
        <translation>--%1 needs the name of a journal</translation>
    </message>
    <message>
        <source>--protokoll braucht einen Dateinamen</source>
        <translation>--journal needs a file name</translation>
    </message>
    <message>
        <source>leerer Wert für --mailprogramm: erwartet wird ein Programm wie „/usr/bin/msmtp“</source>
        <translation>empty value for --mail-program: expected a program such as “/usr/bin/msmtp”</translation>
    </message>
    <message>
        <source>--vergleichswerte braucht eine Quelle: in dieses Programm ist keine Vorgabe-Adresse eingebaut</source>
        <translation>--references needs a source: no default address is built into this program</translation>
    </message>
    <message>
        <source>--vergleichswerte zeigt Text und lässt sich nicht mit --json verbinden</source>
        <translation>--references shows text and cannot be combined with --json</translation>
    </message>
    <message>
        <source>--je-prozessor lässt sich nicht mit --lastwechsel verbinden: die Phasen bestimmen, wann der Thread wandert</source>
        <translation>--per-processor cannot be combined with --load-change: the phases decide when the thread moves</translation>
    </message>
    <message>
        <source>--kernkarte lässt sich nicht mit --%1 verbinden</source>
        <translation>--core-map cannot be combined with --%1</translation>
    </message>
    <message>
        <source>--diagramm gilt nur mit --dauertest, --kernkarte oder --verlauf</source>
        <translation>--diagram only applies with --stability-test, --core-map or --history</translation>
    </message>
    <message>
        <source>--sammler und --%1 lassen sich nicht verbinden: gesendet wird entweder über HTTPS oder per Mail</source>
        <translation>--collector and --%1 cannot be combined: a result is sent either over HTTPS or by mail</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --sammler: %2</source>
        <translation>invalid value %1 for --collector: %2</translation>
    </message>
    <message>
        <source>--ca-zertifikat gilt nur mit --senden, --vergleichswerte oder --vergleich</source>
        <translation>--ca-certificate applies only with --send, --references or --compare</translation>
    </message>
    <message>
        <source>--ca-zertifikat braucht eine Datei mit Zertifikaten im PEM-Format</source>
        <translation>--ca-certificate needs a file of certificates in PEM format</translation>
    </message>
    <message>
        <source>--protokoll-ersetzen gilt nur mit --protokoll</source>
        <translation>--replace-journal only applies with --journal</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --reihenfolge: erwartet wird reihe, verteilt, zufall oder zufall:STARTWERT (eine ganze Zahl bis 4294967295)</source>
        <translation>invalid value %1 for --order: expected reihe, verteilt, zufall or zufall:SEED (a whole number up to 4294967295)</translation>
    </message>
    <message>
        <source>--einheit gilt nur mit --dauertest, --fortsetzen oder --kernkarte</source>
        <translation>--unit only applies with --stability-test, --resume or --core-map</translation>
    </message>
    <message>
        <source>ungültiger Wert %1 für --einheit: erwartet wird x87, sse2, avx2, avx512 oder alle</source>
        <translation>invalid value %1 for --unit: expected x87, sse2, avx2, avx512 or alle</translation>
    </message>
    <message>
        <source>--reihenfolge gilt nur mit --einzeln (oder --fortsetzen)</source>
        <translation>--order only applies with --one-by-one (or --resume)</translation>
    </message>
    <message>
        <source>--csv gilt nur mit --verlauf, --dauertest, --auswerten, --fortsetzen oder --kernkarte</source>
        <translation>--csv applies only with --history, --stability-test, --evaluate, --resume or --core-map</translation>
    </message>
    <message>
        <source>Jede lange Option gilt auch unter ihrem englischen Namen:
</source>
        <extracomment>The heading of the help&apos;s list of every option under both its names; in English, that the German names work too.</extracomment>
        <translation>Every long option also works under its German name:
</translation>
    </message>
    <message>
        <source>--%1, --%2</source>
        <comment>both names</comment>
        <extracomment>An option&apos;s German name (%1) and its English alias (%2): the reader&apos;s language first.</extracomment>
        <translation>--%2, --%1</translation>
    </message>
    <message>
        <source>Aufruf: kringelwert [-h] [-v] [-n N] [-t N|all] [-j] [-s]
                   [--senden --nick=NICK --absender=ADRESSE [--sammler=URL|--per-mail]
                    [--mailprogramm=PROGRAMM] [--ca-zertifikat=DATEI]]
                   [--vergleichswerte=QUELLE]
       kringelwert -d DAUER [-e [--reihenfolge=FOLGE] [--geschwister]] [--je-prozessor=DAUER|--lastwechsel] [--einheit=EINHEIT] [-w] [-j|--csv] [--diagramm=DATEI]
                   [--protokoll=DATEI [--protokoll-ersetzen]]
       kringelwert --auswerten=DATEI|--fortsetzen=DATEI [-j|--csv] [--diagramm=DATEI]
       kringelwert --kernkarte [--einheit=EINHEIT] [-j|--csv] [--diagramm=DATEI]
       kringelwert --verlauf [-j|--csv] [--diagramm=DATEI]
       kringelwert --verlauf-loeschen=AUSWAHL|alle [--ja]
       kringelwert --vergleich A B|LINK [-j]
       kringelwert --senden --eintrag=N|beste --nick=NICK --absender=ADRESSE [-j]
                   [--sammler=URL|--per-mail] [--ca-zertifikat=DATEI]</source>
        <extracomment>The option names stay; only the placeholders in capitals are translated.</extracomment>
        <translation>Usage: kringelwert [-h] [-v] [-n N] [-t N|all] [-j] [-s]
                   [--send --nick=NICK --sender=ADDRESS [--collector=URL|--by-mail]
                    [--mail-program=PROGRAM] [--ca-certificate=FILE]]
                   [--references=SOURCE]
       kringelwert -d DURATION [-e [--order=ORDER] [--siblings]] [--per-processor=DURATION|--load-change] [--unit=UNIT] [-w] [-j|--csv] [--diagram=FILE]
                   [--journal=FILE [--replace-journal]]
       kringelwert --evaluate=FILE|--resume=FILE [-j|--csv] [--diagram=FILE]
       kringelwert --core-map [--unit=UNIT] [-j|--csv] [--diagram=FILE]
       kringelwert --history [-j|--csv] [--diagram=FILE]
       kringelwert --delete-history=SELECTION|all [--yes]
       kringelwert --compare A B|LINK [-j]
       kringelwert --send --entry=N|best --nick=NICK --sender=ADDRESS [-j]
                   [--collector=URL|--by-mail] [--ca-certificate=FILE]</translation>
    </message>
    <message>
        <source>Aufruf: kringelwert [OPTION…]
Ohne Option öffnet Kringelwert sein Fenster. Mit Optionen misst es ohne Fenster
und ohne Bildschirm: erst den Prozessortakt, dann die Läufe, dann noch einmal den Takt.
Ein Lauf ist eine Zeichnung des Apfelmännchens (212 × 193 Punkte, Grenze 100000)
wie nach „Start“ im Fenster; jedes Bild wird mit dem exakten verglichen.

  -h, --help            diese Hilfe zeigen
  -v, --version         die Version zeigen
  -n, --runs=N          N Läufe nacheinander auf einem Thread (Vorgabe 3, N ≥ 1)
  -t, --threads=N|all   zusätzlich N Zeichnungen gleichzeitig, jede ein eigenes Bild
                        (all: so viele, wie Prozessoren online sind): der Mehrkernwert
  -j, --json            ein JSON-Dokument auf der Standardausgabe statt der Tabelle
  -s, --save            den besten gültigen Lauf nach der Bestwert-Regel in result.bh
                        im Arbeitsverzeichnis speichern; ohne diese Option wird keine
                        Datei angefasst
      --senden          den besten gültigen Lauf (wie result.bh, als Ergebnis.bh) und
                        das JSON-Dokument (als Bericht.json) an die Rangliste senden:
                        über HTTPS an den Sammler, wenn eine Adresse gesetzt ist
                        (--sammler, KRINGELWERT_SAMMLER oder eingebaut), sonst per
                        Mail; vorher steht auf der Fehlerausgabe, was wohin geht.
                        Über HTTPS kommt die Antwort sofort: angenommen mit dem Platz,
                        schon bekannt oder abgelehnt, dazu der Link des Eintrags
                        (mit -j im JSON-Dokument unter „submission“).
                        Ein falsches Bild wird nie gesendet
      --nick=NICK       mit --senden: der Name in der Rangliste
      --absender=ADRESSE
                        mit --senden: deine eMail-Adresse (name@domain.de)
      --sammler=URL     mit --senden: über HTTPS an diese Adresse senden (https://…);
                        gesendet wird dieselbe Mail, die sonst das Mailprogramm bekäme
      --per-mail        mit --senden: per Mail senden, auch wenn eine Adresse gesetzt ist
      --mailprogramm=PROGRAMM
                        mit --senden: dieses Programm (mit der Art von sendmail
                        aufgerufen, z. B. /usr/bin/msmtp) statt des in
                        KRINGELWERT_SENDMAIL genannten oder des sendmail des Systems;
                        ob es da und ausführbar ist, wird vor der Messung geprüft;
                        damit wird per Mail gesendet
      --ca-zertifikat=DATEI
                        den Zertifizierungsstellen in DATEI (PEM) neben denen des
                        Systems vertrauen, für --senden, --vergleichswerte und
                        --vergleich (ein eigener Sammler, ein Testserver)
      --vergleichswerte=QUELLE
                        den Bestwert aus result.bh (mit --runs auch den Median
                        dieser Messung) mit echten Rechnern vergleichen: mit Median
                        und Bestwert desselben Prozessormodells und mit allen
                        Ergebnissen der Rangliste. QUELLE ist die rangliste.json
                        eines Sammlers, als Datei oder http(s)-Adresse (leer: die
                        eingebaute Vorgabe). Die letzte gute Kopie liegt in
                        ~/.local/share/kringelwert/ und springt ein, wenn die
                        Quelle nicht erreichbar ist. Gesendet wird nichts
      --ohne-verlauf    diese Messung nicht in den Verlauf aufnehmen (für Skripte, CI)

Verlauf (jede Messung landet in $XDG_DATA_HOME/kringelwert/verlauf.jsonl; es wird
nichts gemessen, und der Verlauf verlässt den Rechner nie):
      --verlauf         den Verlauf als Tabelle zeigen (mit -j als JSON, mit --csv als CSV)
      --csv             CSV mit Kopfzeile auf der Standardausgabe (mit --verlauf, dem
                        Dauertest und der Kernkarte)
      --diagramm=DATEI  mit --verlauf: die Punkte über die Zeit als Diagramm (.svg/.png)
      --verlauf-loeschen=AUSWAHL|alle
                        Einträge oder den ganzen Verlauf löschen; fragt auf einem
                        Terminal nach, ohne Terminal nur mit --ja
      --ja              mit --verlauf-loeschen: ohne Rückfrage löschen
      --vergleich A B   zwei Ergebnisse vergleichen: Median, Streuung, Unterschied, ob er
                        über dem Rauschen liegt, und jede unterschiedliche Bedingung.
                        A und B sind JSON-Berichte (-j), eine AUSWAHL aus dem Verlauf
                        oder der Link eines Eintrags beim Sammler (https://…/….html;
                        geladen wird der Bericht daneben, ….json)
      --eintrag=N|beste mit --senden: statt zu messen den Eintrag N des Verlaufs (oder den
                        mit dem besten Punktwert) mit seinem Bericht senden
AUSWAHL: eine Nummer („7“), ein Bereich („3-9“) oder Begriffe, mit Komma verbunden:
„letzte:N“, „erste:N“, „vor:DATUM“, „ab:DATUM“ (DATUM wie 2026-12-01 oder
2026-12-01T18:00, Ortszeit), z. B. „letzte:5,vor:2026-12-01“.

Dauertest (statt der Läufe; es wird kein Punktwert gezeigt und nichts gespeichert):
  -d, --dauertest=DAUER  DAUER lang (z. B. 30s, 10m, 2h) das exakte Bild immer wieder
                         berechnen und jedes prüfen: ein Thread je Prozessor, jeder
                         fest auf seinem Prozessor
  -e, --einzeln          ein einziger Thread wandert von Prozessor zu Prozessor, die
                         anderen ruhen: findet den einen schwachen Kern
      --je-prozessor=DAUER
                         mit --einzeln: so lange auf jedem Prozessor (Vorgabe 1m)
      --lastwechsel      Phasen voller Last und des Leerlaufs wechseln (von 30 s bis
                         20 ms); mit --einzeln wandert der Thread mit den Phasen,
                         in einer Phase nach jedem Bild ohne Pause
      --einheit=EINHEIT  die Recheneinheit, die der Test belastet: x87 (Vorgabe),
                         sse2 (IEEE double, skalar), avx2 (4 Punkte zugleich, FMA),
                         avx512 (8 Punkte zugleich, FMA) oder alle, die der Prozessor
                         hat, Bild für Bild im Wechsel; jede mit ihrem exakten Bild
      --reihenfolge=FOLGE
                         mit --einzeln: reihe (Vorgabe), verteilt (abwechselnd
                         entfernte Kerne: 0, n/2, 1, n/2+1, …) oder zufall[:STARTWERT]
                         (der Startwert wird gezeigt und wiederholt die Reihenfolge)
      --geschwister      mit --einzeln: jeder physische Kern mit allen SMT-Geschwistern
                         zugleich (ein Thread je Geschwister, jedes mit eigenen
                         Bildern); die Reihenfolge geht über die Kerne
  -w, --weiter           nach einem falschen Bild weiterrechnen und die Fehler je
                         Prozessor zählen (Vorgabe: beim ersten Fehler aufhören)
      --diagramm=DATEI   Temperatur, Takt und Bilder je Minute über die Zeit als
                         Diagramm (DATEI endet auf .svg oder .png)
      --protokoll=DATEI  jedes Ereignis sofort als eine JSON-Zeile in DATEI schreiben
                         und auf die Platte zwingen: übersteht einen Absturz.
                         DATEI ist neu oder leer (ein Protokoll hält einen Test)
      --protokoll-ersetzen
                         mit --protokoll: eine DATEI, in der schon etwas steht, ersetzen
      --auswerten=DATEI  ein Protokoll lesen (auch ein abgebrochenes) und die
                         Zusammenfassung mit dem Urteil zeigen
      --fortsetzen=DATEI den Test eines abgebrochenen Protokolls mit denselben
                         Einstellungen und der restlichen Zeit fortsetzen; einzeln
                         geht es mit dem Prozessor nach dem weiter, der lief
Mit -j kommt auch das Ergebnis des Dauertests als ein JSON-Dokument. Auf einem
Terminal zeigt eine Statuszeile den Stand; Strg+C beendet den Test sauber
mit der Zusammenfassung.

Kernkarte:
      --kernkarte        die Zeichnung eines Laufs auf jedem erlaubten Prozessor
                         nacheinander messen und prüfen: Zeit und Punktwert, Kern,
                         Paket, SMT-Geschwister und Kernart (oder höchster Takt) je
                         Prozessor, schnellster und langsamster markiert; mit -j als
                         JSON, mit --diagramm=DATEI als Diagramm (.svg/.png); mit
                         --einheit mit einer anderen Recheneinheit (Punktwert nur x87)

Rückgabewerte:
  0  Erfolg
  1  ein anderer Fehler während der Messung
  2  falsche Option oder falscher Wert, auch eine Recheneinheit, die der
     Prozessor nicht hat
  3  ein Lauf hat ein falsches Bild berechnet (nie gespeichert), im Dauertest
     oder auf einem Prozessor der Kernkarte
  4  result.bh konnte nicht gelesen oder gespeichert werden
  5  der Dauertest wurde abgebrochen (Strg+C, SIGTERM), bevor die Zeit um war;
     bis dahin waren alle Bilder exakt (ein falsches Bild ergibt immer 3)
  6  --senden: kein brauchbares Mailprogramm oder keine brauchbare Adresse des
     Sammlers (vor der Messung geprüft), das Mailprogramm hat die Mail nicht
     angenommen, oder der Sammler hat nicht angenommen (abgelehnt, „später noch
     einmal“, keine Antwort); „schon bekannt“ ist ein Erfolg
  7  Dauertest: alle Bilder exakt, aber der Kernel zählte währenddessen
     Hardwarefehler (Maschinenprüfung, EDAC, Kernel-Protokoll)
  8  Dauertest: das Protokoll endet ohne Abschluss oder erzählt von einem
     Absturz; bis dahin waren alle Bilder exakt
  9  der Verlauf konnte nicht gelesen oder geschrieben werden, oder ein Bericht für
     --vergleich nicht (die Messung selbst ist dann gültig ausgegeben)
 10  --vergleichswerte: weder die Quelle noch eine frühere Kopie ergab Werte
 11  Dauertest: kein Urteil, weil ein Prozessor kein Bild fertig berechnet hat
     (zu kurz, oder abgebrochen, bevor jeder eines fertig hatte)
 69  ohne Option: kein Bildschirm für das Fenster (DISPLAY und WAYLAND_DISPLAY leer)

Umgebung:
  KRINGELWERT_SENDMAIL  das Mailprogramm für --senden und das Fenster
  KRINGELWERT_SAMMLER   die https-Adresse des Sammlers für --senden und das Fenster
                        (statt der eingebauten; ohne eine wird gemailt)
</source>
        <extracomment>The option names stay (they are the program&apos;s interface); align the descriptions at column 25.</extracomment>
        <translation>Usage: kringelwert [OPTION…]
Without an option Kringelwert opens its window. With options it measures without a window
and without a display: first the processor clock, then the runs, then the clock once more.
A run is one drawing of the Mandelbrot set (212 × 193 points, limit 100000)
as after “Start” in the window; every picture is compared with the exact one.

  -h, --help            show this help
  -v, --version         show the version
  -n, --runs=N          N runs one after another on one thread (default 3, N ≥ 1)
  -t, --threads=N|all   besides, N drawings at once, each its own picture
                        (all: as many as processors are online): the multi-core score
  -j, --json            one JSON document on standard output instead of the table
  -s, --save            save the best valid run by the best-score rule in result.bh
                        in the working folder; without this option no file
                        is touched
      --send            send the best valid run (like result.bh, as Ergebnis.bh) and
                        the JSON document (as Bericht.json) to the ranking:
                        over HTTPS to the collector when an address is set
                        (--collector, KRINGELWERT_SAMMLER or built in), else by
                        mail; before that, standard error says what goes where.
                        Over HTTPS the answer comes at once: accepted with the place,
                        already known or refused, and the entry&apos;s link
                        (with -j in the JSON document under “submission”).
                        A wrong picture is never sent
      --nick=NICK       with --send: the name in the ranking
      --sender=ADDRESS
                        with --send: your e-mail address (name@example.com)
      --collector=URL   with --send: send over HTTPS to this address (https://…);
                        what is sent is the very mail the mail program would get
      --by-mail         with --send: send by mail even where an address is set
      --mail-program=PROGRAM
                        with --send: this program (called the way sendmail
                        is, e.g. /usr/bin/msmtp) instead of the one named in
                        KRINGELWERT_SENDMAIL or the system&apos;s sendmail;
                        whether it is there and executable is checked before measuring;
                        this sends by mail
      --ca-certificate=FILE
                        trust the certificate authorities in FILE (PEM) besides the
                        system&apos;s, for --send, --references and
                        --compare (a collector of one&apos;s own, a test server)
      --references=SOURCE
                        compare the best score from result.bh (with --runs also the
                        median of this measurement) with real machines: with the median
                        and best of the same processor model and with all
                        results of the ranking. SOURCE is a collector&apos;s rangliste.json,
                        as a file or an http(s) address (empty: the built-in
                        default). The last good copy lies in
                        ~/.local/share/kringelwert/ and steps in when the
                        source cannot be reached. Nothing is sent
      --no-history      do not keep this measurement in the history (for scripts, CI)

History (every measurement goes into $XDG_DATA_HOME/kringelwert/verlauf.jsonl; nothing
is measured, and the history never leaves the machine):
      --history         show the history as a table (with -j as JSON, with --csv as CSV)
      --csv             CSV with a header line on standard output (with --history, the
                        stability test and the core map)
      --diagram=FILE    with --history: the points over time as a diagram (.svg/.png)
      --delete-history=SELECTION|all
                        delete entries or the whole history; asks on a
                        terminal, without a terminal only with --yes
      --yes             with --delete-history: delete without asking
      --compare A B     compare two results: median, spread, difference, whether it
                        lies above the noise, and every differing condition.
                        A and B are JSON reports (-j), a SELECTION from the history
                        or the link of an entry at a collector (https://…/….html;
                        the report beside it, ….json, is loaded)
      --entry=N|best    with --send: instead of measuring, send entry N of the history (or the
                        one with the best score) with its report
SELECTION: a number (“7”), a range (“3-9”) or terms joined by commas:
“last:N”, “first:N”, “before:DATE”, “from:DATE” (DATE like 2026-12-01 or
2026-12-01T18:00, local time), e.g. “last:5,before:2026-12-01”.

Stability test (instead of the runs; no score is shown and nothing is saved):
  -d, --stability-test=DURATION
                         for DURATION (e.g. 30s, 10m, 2h) compute the exact picture again
                         and again and check each: one thread per processor, each
                         pinned to its processor
  -e, --one-by-one       a single thread moves from processor to processor, the
                         others rest: finds the one weak core
      --per-processor=DURATION
                         with --one-by-one: this long on each processor (default 1m)
      --load-change      phases of full load and of idle alternate (from 30 s down to
                         20 ms); with --one-by-one the thread moves with the phases,
                         in one phase after every picture without a pause
      --unit=UNIT        the arithmetic unit the test loads: x87 (default),
                         sse2 (IEEE double, scalar), avx2 (4 points at once, FMA),
                         avx512 (8 points at once, FMA) or alle the processor has,
                         in turn picture by picture; each with its exact picture
      --order=ORDER
                         with --one-by-one: reihe (default, in turn), verteilt
                         (alternating distant cores: 0, n/2, 1, n/2+1, …) or
                         zufall[:SEED] (the seed is shown and repeats the order)
      --siblings         with --one-by-one: every physical core with all its SMT
                         siblings at once (one thread a sibling, each with its
                         own pictures); the order runs over the cores
  -w, --keep-going       after a wrong picture go on computing and count the errors
                         per processor (default: stop at the first error)
      --diagram=FILE     temperature, clock and pictures per minute over time as a
                         diagram (FILE ends in .svg or .png)
      --journal=FILE     write every event at once as one JSON line to FILE
                         and force it to disk: survives a crash.
                         FILE is new or empty (a journal holds one test)
      --replace-journal
                         with --journal: replace a FILE that already holds something
      --evaluate=FILE    read a journal (also a broken-off one) and show the
                         summary with the verdict
      --resume=FILE      continue a broken-off journal&apos;s test with the same
                         settings and the time left; one by one it
                         goes on with the processor after the one that ran
With -j the stability test&apos;s result also comes as one JSON document. On a
terminal a status line shows the progress; Ctrl+C ends the test cleanly
with the summary.

Core map:
      --core-map         time and check the drawing of a run on every allowed
                         processor in turn: time and score, core, package,
                         SMT siblings and core type (or highest clock) per
                         processor, fastest and slowest marked; with -j as
                         JSON, with --diagram=FILE as a diagram (.svg/.png); with
                         --unit with another arithmetic unit (score only x87)

Exit codes:
  0  success
  1  another error during the measurement
  2  wrong option or wrong value, also an arithmetic unit the processor
     does not have
  3  a run computed a wrong picture (never saved), in the stability test
     or on a processor of the core map
  4  result.bh could not be read or saved
  5  the stability test was stopped (Ctrl+C, SIGTERM) before its time was up;
     until then all pictures were exact (a wrong picture always gives 3)
  6  --send: no usable mail program or no usable collector address
     (checked before measuring), the mail program did not accept the mail,
     or the collector did not accept it (refused, “try again later”, no
     answer); “already known” is a success
  7  stability test: all pictures exact, but the kernel counted
     hardware errors meanwhile (machine check, EDAC, kernel log)
  8  stability test: the journal ends without its end or tells of a
     crash; until then all pictures were exact
  9  the history could not be read or written, or a report for
     --compare could not (the measurement itself is then printed validly)
 10  --references: neither the source nor an earlier copy gave figures
 11  stability test: no verdict, since a processor finished no picture
     (too short, or stopped before each one had finished one)
 69  without an option: no display for the window (DISPLAY and WAYLAND_DISPLAY empty)

Environment:
  KRINGELWERT_SENDMAIL  the mail program for --send and the window
  KRINGELWERT_SAMMLER   the collector&apos;s https address for --send and the window
                        (instead of the built-in one; without one, results are mailed)
</translation>
    </message>
    <message>
        <source>--geschwister gilt nur mit --einzeln (oder --fortsetzen)</source>
        <translation>--siblings only applies with --one-by-one (or --resume)</translation>
    </message>
    <message>
        <source>--geschwister lässt sich nicht mit --lastwechsel verbinden: die Phasen bewegen einen Thread, nicht die Geschwister eines Kerns</source>
        <translation>--siblings cannot be combined with --load-change: the phases move one thread, not the siblings of a core</translation>
    </message>
    <message>
        <source>--%1 lässt sich nicht mit --%2 verbinden</source>
        <translation>--%1 cannot be combined with --%2</translation>
    </message>
    <message>
        <source>--%1 lässt sich nicht mit den gemessenen Läufen verbinden</source>
        <translation>--%1 cannot be combined with the timed runs</translation>
    </message>
</context>
<context>
    <name>CommandLineError</name>
    <message>
        <source>unbekannte Option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>der Option %1 fehlt ein Wert</source>
        <translation>option %1 is missing a value</translation>
    </message>
    <message>
        <source>die Option %1 nimmt keinen Wert</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>ungültige Befehlszeile (%1)</source>
        <translation>invalid command line (%1)</translation>
    </message>
    <message>
        <source>„%1“</source>
        <extracomment>Quotation marks around an option from the command line.</extracomment>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>Zu wenige Läufe für ein Urteil: jede Seite braucht mindestens %1 gültige Läufe, um das Rauschen zu schätzen.</source>
        <translation>Too few runs for a verdict: each side needs at least %1 valid runs to estimate the noise.</translation>
    </message>
    <message>
        <source>Nicht vergleichbar: ein Median liegt bei 0 Kw oder darunter.</source>
        <translation>Not comparable: a median lies at 0 Kw or below.</translation>
    </message>
    <message>
        <source>Der Unterschied liegt im Rauschen der Läufe (95-%-Intervall %1 bis %2).</source>
        <translation>The difference lies within the noise of the runs (95 % interval %1 to %2).</translation>
    </message>
    <message>
        <source>B ist schneller als A, über dem Rauschen der Läufe (95-%-Intervall %1 bis %2).</source>
        <translation>B is faster than A, above the noise of the runs (95 % interval %1 to %2).</translation>
    </message>
    <message>
        <source>B ist langsamer als A, über dem Rauschen der Läufe (95-%-Intervall %1 bis %2).</source>
        <translation>B is slower than A, above the noise of the runs (95 % interval %1 to %2).</translation>
    </message>
    <message>
        <source>%1 Kw</source>
        <translation>%1 Kw</translation>
    </message>
    <message>
        <source>kein gültiger Lauf</source>
        <translation>no valid run</translation>
    </message>
    <message>
        <source>– (erst ab zwei Läufen)</source>
        <translation>– (needs two runs)</translation>
    </message>
    <message numerus="yes">
        <source> (%n mit falschem Bild nicht gezählt)</source>
        <translation>
            <numerusform> (%n with a wrong picture not counted)</numerusform>
            <numerusform> (%n with a wrong picture not counted)</numerusform>
        </translation>
    </message>
    <message>
        <source>Vergleich zweier Ergebnisse

</source>
        <translation>Comparison of two results

</translation>
    </message>
    <message>
        <source>A: %1</source>
        <translation>A: %1</translation>
    </message>
    <message>
        <source>B: %1</source>
        <translation>B: %1</translation>
    </message>
    <message>
        <source>Läufe:</source>
        <translation>Runs:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Median:</translation>
    </message>
    <message>
        <source>Streuung (VK):</source>
        <translation>Spread (CV):</translation>
    </message>
    <message>
        <source>Unterschied: %1
</source>
        <translation>Difference: %1
</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Keine unterschiedlichen Bedingungen (soweit beide Seiten sie kennen).
</source>
        <translation>No differing conditions (as far as both sides know them).
</translation>
    </message>
    <message>
        <source>Unterschiedliche Bedingungen:
</source>
        <translation>Differing conditions:
</translation>
    </message>
</context>
<context>
    <name>ComparisonSample</name>
    <message>
        <source>%1 enthält keine Läufe.</source>
        <translation>%1 holds no runs.</translation>
    </message>
    <message>
        <source>%1 enthält einen Lauf ohne gültige Punktzahl.</source>
        <translation>%1 holds a run without a valid score.</translation>
    </message>
    <message>
        <source>Der Bericht %1 ließ sich nicht lesen: %2.</source>
        <translation>The report %1 could not be read: %2.</translation>
    </message>
    <message>
        <source>%1 ist zu groß für einen JSON-Bericht von Kringelwert.</source>
        <translation>%1 is too large for a JSON report of Kringelwert.</translation>
    </message>
</context>
<context>
    <name>ConditionDiff</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Prozessor</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>Prozessoren online</source>
        <translation>Processors online</translation>
    </message>
    <message>
        <source>Taktregler</source>
        <translation>Frequency governor</translation>
    </message>
    <message>
        <source>Virtuelle Maschine</source>
        <translation>Virtual machine</translation>
    </message>
    <message>
        <source>Akkubetrieb</source>
        <translation>On battery</translation>
    </message>
    <message>
        <source>Build-Typ</source>
        <translation>Build type</translation>
    </message>
    <message>
        <source>Compiler</source>
        <translation>Compiler</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Kernel</source>
        <translation>Kernel</translation>
    </message>
    <message>
        <source>Takt</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Last (1 Minute)</source>
        <translation>Load (1 minute)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CoreMapCommand</name>
    <message>
        <source>Kernkarte: CPU %1 …</source>
        <translation>Core map: CPU %1 …</translation>
    </message>
    <message>
        <source>Die Kernkarte misst eine Recheneinheit, nicht alle: --einheit=%1</source>
        <translation>The core map measures one arithmetic unit, not all: --unit=%1</translation>
    </message>
</context>
<context>
    <name>CoreMapDiagram</name>
    <message>
        <source>Punktwert (Kw)</source>
        <translation>Score (Kw)</translation>
    </message>
    <message>
        <source>Zeit (ms)</source>
        <translation>Time (ms)</translation>
    </message>
    <message>
        <source>schnellster</source>
        <translation>fastest</translation>
    </message>
    <message>
        <source>langsamster</source>
        <translation>slowest</translation>
    </message>
    <message>
        <source>Punktwert je Prozessor</source>
        <translation>Score per processor</translation>
    </message>
    <message>
        <source>Zeit einer Zeichnung je Prozessor</source>
        <translation>Time of one drawing per processor</translation>
    </message>
    <message>
        <source>Kringelwert – Kernkarte</source>
        <translation>Kringelwert – core map</translation>
    </message>
</context>
<context>
    <name>CoreMapTextReporter</name>
    <message>
        <source>Leistung</source>
        <translation>performance</translation>
    </message>
    <message>
        <source>Effizienz</source>
        <translation>efficiency</translation>
    </message>
    <message>
        <source>Kringelwert %1 – Kernkarte

</source>
        <translation>Kringelwert %1 – core map

</translation>
    </message>
    <message>
        <source>
 CPU  Kern  Paket  SMT-Geschwister  Kernart    höchster Takt   Zeit (ms)  Punktwert
</source>
        <extracomment>The head of the per-processor table; each column keeps its German width.</extracomment>
        <translation>
 CPU  Core  Pack.     SMT siblings  Core type  highest clock   Time (ms)      Score
</translation>
    </message>
    <message>
        <source>FALSCHES BILD</source>
        <translation>WRONG PICTURE</translation>
    </message>
    <message>
        <source>← schnellster</source>
        <translation>← fastest</translation>
    </message>
    <message>
        <source>← langsamster</source>
        <translation>← slowest</translation>
    </message>
    <message>
        <source>
Streuung: Der langsamste Prozessor braucht %1 % länger als der schnellste.
</source>
        <translation>
Spread: the slowest processor takes %1 % longer than the fastest.
</translation>
    </message>
    <message>
        <source>Abgebrochen: Die Karte zeigt nur die Prozessoren bis dahin.
</source>
        <translation>Interrupted: the map shows only the processors up to then.
</translation>
    </message>
    <message>
        <source>
Ergebnis: NICHT bestanden – falsches Bild auf %1; diese Zeiten zählen nicht.
</source>
        <translation>
Result: NOT passed – wrong picture on %1; these times do not count.
</translation>
    </message>
</context>
<context>
    <name>DatabaseConnection</name>
    <message>
        <source>PostgreSQL-Verbindung: „%1“ ist kein Schlüssel=Wert-Paar.</source>
        <translation>PostgreSQL connection: “%1” is not a key=value pair.</translation>
    </message>
    <message>
        <source>PostgreSQL-Verbindung: kein Passwort auf der Befehlszeile, bitte ~/.pgpass oder PGPASSFILE nutzen.</source>
        <translation>PostgreSQL connection: no password on the command line, please use ~/.pgpass or PGPASSFILE.</translation>
    </message>
    <message>
        <source>Der Qt-SQL-Treiber %1 fehlt (Paket %2).</source>
        <translation>The Qt SQL driver %1 is missing (package %2).</translation>
    </message>
    <message>
        <source>Der Datenbankbefehl %1 ist fehlgeschlagen</source>
        <translation>The database command %1 failed</translation>
    </message>
    <message>
        <source> Die Datenbank meldet: „%1“</source>
        <translation> The database says: “%1”</translation>
    </message>
    <message>
        <source>Keine Verbindung zu PostgreSQL</source>
        <translation>No connection to PostgreSQL</translation>
    </message>
    <message>
        <source>Eine andere Datenbank wählt --datenbank DATEI, $%1 oder --postgresql.</source>
        <translation>Another database is chosen by --datenbank FILE, $%1 or --postgresql.</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner, keine Datenbankdatei. %2</source>
        <translation>%1 is a folder, not a database file. %2</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>Die Datenbank %1 lässt sich nicht öffnen</source>
        <translation>The database %1 cannot be opened</translation>
    </message>
    <message>
        <source>Die Datenbank %1 lässt sich nicht lesen</source>
        <translation>The database %1 cannot be read</translation>
    </message>
    <message>
        <source>Die Datenbank %1 ist %2. %3</source>
        <translation>The database %1 is %2. %3</translation>
    </message>
    <message>
        <source>Die Datenbank %1 lässt sich nicht öffnen: %2.</source>
        <translation>The database %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Die Datenbank %1 gibt es nicht (nur einliefern, importieren und http legen eine an). %2</source>
        <extracomment>The commands are named as they are typed; the help lists them.</extracomment>
        <translation>The database %1 does not exist (only einliefern, importieren and http create one). %2</translation>
    </message>
</context>
<context>
    <name>DiagramPanel</name>
    <message>
        <source>keine Werte</source>
        <translation>no values</translation>
    </message>
    <message>
        <source>Das Diagramm „%1“ konnte nicht geschrieben werden.</source>
        <translation>The diagram “%1” could not be written.</translation>
    </message>
    <message>
        <source>Das Diagramm „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The diagram “%1” cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>EntryPages</name>
    <message>
        <source>Kringelwert von %1</source>
        <translation>Kringelwert of %1</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Taktrate</source>
        <translation>Clock rate</translation>
    </message>
    <message>
        <source>Prozessor</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>Mehrkern</source>
        <translation>Multi-core</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Prüfung</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>geprüft</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>ungeprüft</source>
        <translation>unchecked</translation>
    </message>
    <message>
        <source>Bericht (JSON)</source>
        <translation>Report (JSON)</translation>
    </message>
    <message>
        <source>Zur Rangliste</source>
        <translation>To the ranking</translation>
    </message>
    <message>
        <source>Der Ordner lässt sich nicht anlegen.</source>
        <translation>The folder cannot be created.</translation>
    </message>
    <message>
        <source>Mehrkern-Threads</source>
        <translation>Multi-core threads</translation>
    </message>
</context>
<context>
    <name>Exception</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Gleitkommadivision durch Null</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben der Datei %1</source>
        <translation>Error writing file %1</translation>
    </message>
</context>
<context>
    <name>HeadlessCommand</name>
    <message>
        <source>kringelwert: Nichts gesendet: ohne gültigen Lauf und mit einem falschen Bild geht keine Mail hinaus.
</source>
        <translation>kringelwert: Nothing sent: without a valid run, or with a wrong picture, no mail goes out.
</translation>
    </message>
    <message>
        <source>Gesendet.
</source>
        <translation>Sent.
</translation>
    </message>
    <message>
        <source>„kringelwert --help“ zeigt alle Optionen und Rückgabewerte.
</source>
        <translation>“kringelwert --help” lists all options and exit codes.
</translation>
    </message>
    <message>
        <source>Fehler: Lauf %1 hat ein falsches Bild berechnet; er zählt nicht und wird nie gespeichert.
</source>
        <translation>Error: run %1 computed a wrong picture; it does not count and is never saved.
</translation>
    </message>
    <message>
        <source>Fehler: %1 der %2 gleichzeitigen Zeichnungen ergaben ein falsches Bild; der Mehrkernwert ist ungültig.
</source>
        <translation>Error: %1 of the %2 simultaneous drawings gave a wrong picture; the multi-core score is invalid.
</translation>
    </message>
    <message>
        <source>kringelwert: Die Standardausgabe lässt sich nicht schreiben (Platte voll, Pipe geschlossen?).
</source>
        <translation>kringelwert: The standard output cannot be written (disk full, pipe closed?).
</translation>
    </message>
    <message>
        <source>kringelwert: Es wurde nichts gemessen und nichts gesendet.
</source>
        <translation>kringelwert: Nothing was measured and nothing sent.
</translation>
    </message>
</context>
<context>
    <name>HeadlessSession</name>
    <message>
        <source>Taktmessung vor den Läufen …</source>
        <translation>Measuring the clock rate before the runs …</translation>
    </message>
    <message>
        <source>Lauf %1 von %2 (danach noch %3) …</source>
        <translation>Run %1 of %2 (%3 more after it) …</translation>
    </message>
    <message numerus="yes">
        <source>Alle Kerne: %n Zeichnungen gleichzeitig …</source>
        <translation>
            <numerusform>All cores: %n drawing at once …</numerusform>
            <numerusform>All cores: %n drawings at once …</numerusform>
        </translation>
    </message>
    <message>
        <source>Taktmessung nach den Läufen …</source>
        <translation>Measuring the clock rate after the runs …</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>Noch keine gültigen Läufe im Verlauf.</source>
        <translation>No valid runs in the history yet.</translation>
    </message>
    <message>
        <source>Kringelwert – Verlauf</source>
        <translation>Kringelwert – history</translation>
    </message>
    <message>
        <source>Das Diagramm „%1“ konnte nicht geschrieben werden.</source>
        <translation>The diagram “%1” could not be written.</translation>
    </message>
    <message>
        <source>Punkte je Eintrag (Median), in der Reihenfolge der Einträge</source>
        <translation>Points per entry (median), in the order of the entries</translation>
    </message>
    <message>
        <source>A, B, …: Hier haben sich die Bedingungen geändert (Spalte „Geänderte Bedingungen“).</source>
        <extracomment>Below the chart: what the letters above it mean.</extracomment>
        <translation>A, B, …: the conditions changed here (column “Changed conditions”).</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>Es gibt keinen Ordner für den Verlauf: weder XDG_DATA_HOME noch HOME ist gesetzt.</source>
        <translation>There is no folder for the history: neither XDG_DATA_HOME nor HOME is set.</translation>
    </message>
    <message>
        <source>Der Verlauf ist leer; nichts gelöscht.</source>
        <translation>The history is empty; nothing deleted.</translation>
    </message>
    <message numerus="yes">
        <source>Den ganzen Verlauf (%n Einträge) löschen?</source>
        <translation>
            <numerusform>Delete the whole history (%n entry)?</numerusform>
            <numerusform>Delete the whole history (%n entries)?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge des Verlaufs löschen?</source>
        <translation>
            <numerusform>Delete %n entry of the history?</numerusform>
            <numerusform>Delete %n entries of the history?</numerusform>
        </translation>
    </message>
    <message>
        <source>Ohne Terminal wird nur mit --ja gelöscht; es wurde nichts gelöscht.</source>
        <translation>Without a terminal, deleting needs --yes; nothing was deleted.</translation>
    </message>
    <message>
        <source>Nichts gelöscht.</source>
        <translation>Nothing deleted.</translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge gelöscht.</source>
        <translation>
            <numerusform>%n entry deleted.</numerusform>
            <numerusform>%n entries deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ohne lesbaren Verlauf lässt sich %1 nicht vergleichen.</source>
        <translation>Without a readable history, %1 cannot be compared.</translation>
    </message>
    <message>
        <source>Der Verlauf hat keinen Eintrag mit nur exakten Bildern.</source>
        <translation>The history has no entry with only exact pictures.</translation>
    </message>
    <message numerus="yes">
        <source>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</source>
        <translation>
            <numerusform>There is no entry %1; the history has %n entry.</numerusform>
            <numerusform>There is no entry %1; the history has %n entries.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nichts gesendet: Eintrag %1 hat ein falsches Bild oder keinen gültigen Lauf.</source>
        <translation>Nothing sent: entry %1 has a wrong picture or no valid run.</translation>
    </message>
    <message>
        <source>Nichts gesendet: kein Mailprogramm.</source>
        <translation>Nothing sent: no mail program.</translation>
    </message>
    <message>
        <source>Eintrag %1 vom %2:</source>
        <translation>Entry %1 of %2:</translation>
    </message>
    <message>
        <source>Gesendet.</source>
        <translation>Sent.</translation>
    </message>
    <message>
        <source>Fehler: %1 Die Messung ist nicht im Verlauf.</source>
        <translation>Error: %1 The measurement is not in the history.</translation>
    </message>
    <message>
        <source>Das Diagramm „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The diagram “%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>[j/N]</source>
        <extracomment>The answers to the question before deleting from the history: yes, and No as the default.</extracomment>
        <translation>[y/N]</translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>Der Ordner %1 für den Verlauf ließ sich nicht anlegen.</source>
        <translation>The folder %1 for the history could not be created.</translation>
    </message>
    <message>
        <source>Der Verlauf ließ sich nicht sperren: %1.</source>
        <translation>The history could not be locked: %1.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 hat das neuere Format %2; diese Version kennt nur Format %3 und lässt ihn unverändert.</source>
        <translation>The history %1 has the newer format %2; this version knows only format %3 and leaves it unchanged.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 ist beschädigt und ließ sich nicht beiseitelegen: %2.</source>
        <translation>The history %1 is damaged and could not be set aside: %2.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 war beschädigt oder keine Verlaufsdatei von Kringelwert; er liegt unverändert unter %2, und ein neuer Verlauf beginnt.</source>
        <translation>The history %1 was damaged or no history file of Kringelwert; it lies unchanged at %2, and a new history begins.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 ließ sich nicht lesen: %2.</source>
        <translation>The history %1 could not be read: %2.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 ist größer als %2 MB und wird nicht gelesen.</source>
        <translation>The history %1 is larger than %2 MB and is not read.</translation>
    </message>
    <message>
        <source>Der Eintrag ließ sich nicht in den Verlauf %1 schreiben: %2.</source>
        <translation>The entry could not be written to the history %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n) des Verlaufs %1 sind unlesbar und werden übergangen; die Datei bleibt, wie sie ist.</source>
        <translation>
            <numerusform>%n line of the history %1 is unreadable and is passed over; the file stays as it is.</numerusform>
            <numerusform>%n lines of the history %1 are unreadable and are passed over; the file stays as it is.</numerusform>
        </translation>
    </message>
    <message>
        <source>Der Verlauf %1 ließ sich nicht öffnen: %2.</source>
        <translation>The history %1 could not be opened: %2.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 ließ sich nicht neu schreiben: %2; er bleibt, wie er war.</source>
        <translation>The history %1 could not be rewritten: %2; it stays as it was.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 ließ sich nicht neu anlegen.</source>
        <translation>The history %1 could not be started anew.</translation>
    </message>
    <message>
        <source>Der Verlauf %1 hat seine Grenze von %2 MB erreicht; der Eintrag wird nicht angehängt, damit der Verlauf lesbar bleibt.</source>
        <translation>The history %1 has reached its limit of %2 MB; the entry is not appended, so that the history stays readable.</translation>
    </message>
</context>
<context>
    <name>HistorySelection</name>
    <message>
        <source>%1 ist kein Bereich von Einträgen: erwartet wird z. B. „3“ oder „3-9“.</source>
        <translation>%1 is no range of entries: expected e.g. “3” or “3-9”.</translation>
    </message>
    <message>
        <source>Der Verlauf ist leer; es gibt keinen Eintrag %1.</source>
        <translation>The history is empty; there is no entry %1.</translation>
    </message>
    <message numerus="yes">
        <source>Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.</source>
        <translation>
            <numerusform>There is no entry %1; the history has %n entry.</numerusform>
            <numerusform>There is no entry %1; the history has %n entries.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist keine Auswahl aus dem Verlauf: erwartet werden Nummern („7“, „3-9“) oder Begriffe wie „letzte:5“, „erste:5“, „vor:2026-12-01“, „ab:2026-12-01T18:00“, mit Komma verbunden.</source>
        <translation>%1 is no selection from the history: expected are numbers (“7”, “3-9”) or terms such as “last:5”, “first:5”, “before:2026-12-01”, “from:2026-12-01T18:00”, joined by commas.</translation>
    </message>
    <message>
        <source>Die Auswahl %1 trifft keinen Eintrag des Verlaufs.</source>
        <translation>The selection %1 matches no entry of the history.</translation>
    </message>
</context>
<context>
    <name>HistoryTextReporter</name>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Befehl</source>
        <translation>Command</translation>
    </message>
    <message numerus="yes">
        <source>Verlauf %1: %n Eintrag/Einträge</source>
        <translation>
            <numerusform>History %1: %n entry</numerusform>
            <numerusform>History %1: %n entries</numerusform>
        </translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Läufe</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Bester</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Takt (MHz)</source>
        <translation>Clock (MHz)</translation>
    </message>
    <message>
        <source>zum vorigen</source>
        <translation>to previous</translation>
    </message>
    <message>
        <source>zum ersten</source>
        <translation>to first</translation>
    </message>
    <message>
        <source>  falsches Bild</source>
        <translation>  wrong picture</translation>
    </message>
    <message>
        <source>gemessen mit %1</source>
        <translation>measured with %1</translation>
    </message>
    <message>
        <source>geändert: %1 %2 → %3</source>
        <translation>changed: %1 %2 → %3</translation>
    </message>
</context>
<context>
    <name>HttpAnswer</name>
    <message>
        <source>Die Nachricht ist keine lesbare Mail.</source>
        <translation>The message is not a readable mail.</translation>
    </message>
    <message>
        <source>Die Nachricht hat keinen Anhang „Ergebnis.bh“.</source>
        <translation>The message has no attachment “Ergebnis.bh”.</translation>
    </message>
    <message>
        <source>Die Nachricht ist zu verschachtelt, um sie zu lesen.</source>
        <translation>The message is nested too deeply to be read.</translation>
    </message>
    <message>
        <source>Die Nachricht ist zu groß.</source>
        <translation>The message is too large.</translation>
    </message>
    <message>
        <source>Die Nachricht hat keinen Absender mit Adresse (From).</source>
        <translation>The message has no sender with an address (From).</translation>
    </message>
    <message>
        <source>Die Ergebnis-Datei im Anhang ist nicht gültig.</source>
        <translation>The result file attached is not valid.</translation>
    </message>
    <message>
        <source>Das Ergebnis ist bei dieser Taktrate unmöglich schnell; es wird nicht gezählt.</source>
        <translation>The result is impossibly fast at this clock rate; it is not counted.</translation>
    </message>
    <message>
        <source>Nur POST wird angenommen.</source>
        <translation>Only POST is accepted.</translation>
    </message>
    <message>
        <source>Erwartet wird eine Mail (message/rfc822).</source>
        <translation>A mail is expected (message/rfc822).</translation>
    </message>
    <message>
        <source>Die Länge der Anfrage fehlt.</source>
        <translation>The request&apos;s length is missing.</translation>
    </message>
    <message>
        <source>Die Anfrage ist größer als erlaubt (1 MiB).</source>
        <translation>The request is larger than allowed (1 MiB).</translation>
    </message>
    <message>
        <source>Die Länge der Anfrage ist keine Zahl.</source>
        <translation>The request&apos;s length is not a number.</translation>
    </message>
    <message>
        <source>Die Anfrage ist kürzer als ihre Länge.</source>
        <translation>The request is shorter than its length.</translation>
    </message>
    <message>
        <source>Der Sammler ist gerade beschäftigt; bitte später noch einmal.</source>
        <translation>The collector is busy right now; please try again later.</translation>
    </message>
    <message>
        <source>Der Sammler hat ein Problem mit seiner Datenbank.</source>
        <translation>The collector has a problem with its database.</translation>
    </message>
    <message>
        <source>Der Sammler hat einen Fehler.</source>
        <translation>The collector has an error.</translation>
    </message>
    <message>
        <source>Zu viele Sendungen in der letzten Stunde; bitte später noch einmal.</source>
        <translation>Too many sendings in the last hour; please try again later.</translation>
    </message>
</context>
<context>
    <name>JournalFile</name>
    <message>
        <source>Das Protokoll „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The journal “%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>Warnung: Das Protokoll „%1“ konnte nicht weitergeschrieben werden (%2); der Test läuft ohne Protokoll weiter.</source>
        <translation>Warning: the journal “%1” could not be written further (%2); the test goes on without a journal.</translation>
    </message>
    <message numerus="yes">
        <source>„%1“ gibt es schon, mit %n Bytes darin; ein Protokoll beginnt in einer neuen oder leeren Datei</source>
        <translation>
            <numerusform>“%1” exists already, with %n byte in it; a journal begins in a new or empty file</numerusform>
            <numerusform>“%1” exists already, with %n bytes in it; a journal begins in a new or empty file</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeyText</name>
    <message>
        <source>Strg+</source>
        <extracomment>The modifier key as printed on a keyboard: Ctrl.</extracomment>
        <translation>Ctrl+</translation>
    </message>
    <message>
        <source>Umschalt+</source>
        <extracomment>The modifier key as printed on a keyboard: Shift.</extracomment>
        <translation>Shift+</translation>
    </message>
    <message>
        <source>Eingabetaste</source>
        <translation>Enter</translation>
    </message>
</context>
<context>
    <name>LaunchMode</name>
    <message>
        <source>Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt): ohne Bildschirm misst „kringelwert --runs 5“, das Fenster öffnet sich unter „xvfb-run -a kringelwert“.</source>
        <translation>No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): without a display, “kringelwert --runs 5” measures; the window opens under “xvfb-run -a kringelwert”.</translation>
    </message>
</context>
<context>
    <name>MachineState</name>
    <message>
        <source>Warnung: Der Taktregler (Governor) steht auf „%1“, nicht auf „performance“; der Prozessor taktet dann womöglich nicht voll und die Punkte fallen niedriger aus.</source>
        <translation>Warning: the frequency governor is set to “%1”, not “performance”; the processor may then not run at full clock and the score comes out lower.</translation>
    </message>
    <message>
        <source>Warnung: Die Systemlast ist hoch (%1 im Mittel der letzten Minute bei %2 Prozessoren); andere Prozesse nehmen der Messung Rechenzeit.</source>
        <translation>Warning: the system load is high (%1 on average over the last minute with %2 processors); other processes take computing time from the measurement.</translation>
    </message>
    <message>
        <source>unbekannt vielen</source>
        <translation>an unknown number of</translation>
    </message>
    <message>
        <source>Warnung: Das Gerät läuft auf Akku; viele Systeme bremsen den Prozessor dann.</source>
        <translation>Warning: the device runs on battery; many systems slow the processor down then.</translation>
    </message>
    <message>
        <source>Warnung: Kringelwert läuft in einer virtuellen Maschine; andere Gäste auf demselben Rechner können die Messung verfälschen.</source>
        <translation>Warning: Kringelwert runs in a virtual machine; other guests on the same host can distort the measurement.</translation>
    </message>
</context>
<context>
    <name>MailFailureText</name>
    <message>
        <source>„%1“</source>
        <extracomment>Quotation marks around a text the mail program printed.</extracomment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Es ist kein Mailprogramm installiert (weder /usr/sbin/sendmail noch /usr/lib/sendmail).</source>
        <translation>No mail program is installed (neither /usr/sbin/sendmail nor /usr/lib/sendmail).</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 ließ sich nicht starten.</source>
        <translation>The mail program %1 could not be started.</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 wurde beendet, weil es nicht rechtzeitig fertig wurde%2.</source>
        <extracomment>%1 is the mail program&apos;s path, %2 its last line of output (&quot;: „…“&quot;) or nothing.</extracomment>
        <translation>The mail program %1 was stopped because it did not finish in time%2.</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 ist abgestürzt%2.</source>
        <extracomment>%1 is the mail program&apos;s path, %2 its last line of output (&quot;: „…“&quot;) or nothing.</extracomment>
        <translation>The mail program %1 crashed%2.</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 endete mit Status %2%3.</source>
        <extracomment>%1 is the mail program&apos;s path, %2 its exit status, %3 its last line of output (&quot;: „…“&quot;) or nothing.</extracomment>
        <translation>The mail program %1 ended with status %2%3.</translation>
    </message>
    <message>
        <source>Zum Einrichten genügt zum Beispiel das Paket msmtp-mta mit den Angaben des eigenen Mailkontos in der Datei ~/.msmtprc.</source>
        <translation>To set one up, the package msmtp-mta with your own mail account in the file ~/.msmtprc is enough, for example.</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 gibt es nicht.</source>
        <translation>The mail program %1 does not exist.</translation>
    </message>
    <message>
        <source>Das Mailprogramm %1 ist keine ausführbare Datei.</source>
        <translation>The mail program %1 is not an executable file.</translation>
    </message>
    <message>
        <source>Die Anhänge ließen sich nicht lesen.</source>
        <translation>The attachments could not be read.</translation>
    </message>
    <message>
        <source>Die Empfängeradresse wurde nicht angenommen.</source>
        <translation>The recipient&apos;s address was not accepted.</translation>
    </message>
    <message>
        <source>Die Mail wurde nicht gesendet (Fehler %1).</source>
        <translation>The mail was not sent (error %1).</translation>
    </message>
    <message>
        <source>Eines nennt --mailprogramm=PROGRAMM oder die Umgebungsvariable %1.</source>
        <translation>Name one with --mail-program=PROGRAM or the environment variable %1.</translation>
    </message>
</context>
<context>
    <name>Mailbox</name>
    <message>
        <source>ein symbolischer Verweis; ihm wird nicht gefolgt</source>
        <translation>a symbolic link; it is not followed</translation>
    </message>
    <message>
        <source>%1 gibt es nicht.</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 ist kein Maildir: cur/ und new/ fehlen.</source>
        <translation>%1 is no Maildir: cur/ and new/ are missing.</translation>
    </message>
    <message>
        <source>%1 ist weder ein Maildir noch eine mbox-Datei.</source>
        <translation>%1 is neither a Maildir nor an mbox file.</translation>
    </message>
    <message>
        <source>kein Ordner, sondern ein Verweis oder eine Datei</source>
        <translation>not a folder but a link or a file</translation>
    </message>
</context>
<context>
    <name>MapiResultText</name>
    <message>
        <source>Benutzer hat Senden abgebrochen oder MAPI nicht installiert.</source>
        <translation>The user cancelled sending, or MAPI is not installed.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Benutzerlogin (z.B. bei Outlook) fehlgeschlagen.</source>
        <translation>User logon (e.g. to Outlook) failed.</translation>
    </message>
    <message>
        <source>Nicht genug Speicher.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Zu viele Dateien zum Anhängen.</source>
        <translation>Too many files to attach.</translation>
    </message>
    <message>
        <source>Zu viele Empfänger angegeben.</source>
        <translation>Too many recipients given.</translation>
    </message>
    <message>
        <source>Datei zum Anhängen nicht gefunden</source>
        <translation>File to attach not found</translation>
    </message>
    <message>
        <source>Datei zum Anhängen konnte nicht geöffnet werden.</source>
        <translation>File to attach could not be opened.</translation>
    </message>
    <message>
        <source>Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)</source>
        <translation>Recipient not found in the address book. (Only possible when no e-mail address is given.)</translation>
    </message>
    <message>
        <source>Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC.</source>
        <translation>Recipient type not MAPI_TO, MAPI_CC or MAPI_BCC.</translation>
    </message>
    <message>
        <source>Text zu groß.</source>
        <translation>Text too large.</translation>
    </message>
    <message>
        <source>Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)</source>
        <translation>Recipient ambiguous. (Only possible when no e-mail address is given.)</translation>
    </message>
</context>
<context>
    <name>NotRegularFileError</name>
    <message>
        <source>keine gewöhnliche Datei, sondern ein Ordner</source>
        <translation>not a regular file but a folder</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei, sondern ein Gerät</source>
        <translation>not a regular file but a device</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei, sondern eine benannte Pipe</source>
        <translation>not a regular file but a named pipe</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei, sondern ein Socket</source>
        <translation>not a regular file but a socket</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>RankingPage</name>
    <message>
        <source>Kringelwert-Rangliste</source>
        <translation>Kringelwert ranking</translation>
    </message>
    <message>
        <source>&lt;p&gt;Dieselbe Rangliste als %1.&lt;/p&gt;
</source>
        <extracomment>%1 is a link to CSV, or links to CSV and JSON joined by &quot; und &quot;.</extracomment>
        <translation>&lt;p&gt;The same ranking as %1.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source> (die ersten %1 Plätze)</source>
        <translation> (the first %1 places)</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;td colspan=&quot;10&quot;&gt;Noch keine Ergebnisse.&lt;/td&gt;&lt;/tr&gt;
</source>
        <translation>&lt;tr&gt;&lt;td colspan=&quot;10&quot;&gt;No results yet.&lt;/td&gt;&lt;/tr&gt;
</translation>
    </message>
    <message>
        <source>unplausibel</source>
        <translation>implausible</translation>
    </message>
    <message>
        <source>geprüft</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>ungeprüft</source>
        <translation>unchecked</translation>
    </message>
    <message>
        <source>Maßstab</source>
        <translation>yardstick</translation>
    </message>
    <message>
        <source>&lt;figure&gt;
&lt;svg viewBox=&quot;0 0 %1 %2&quot; width=&quot;%1&quot; height=&quot;%2&quot; role=&quot;img&quot; aria-labelledby=&quot;chart-title&quot; font-family=&quot;sans-serif&quot; font-size=&quot;13&quot;&gt;
&lt;title id=&quot;chart-title&quot;&gt;Kw über MHz&lt;/title&gt;
</source>
        <translation>&lt;figure&gt;
&lt;svg viewBox=&quot;0 0 %1 %2&quot; width=&quot;%1&quot; height=&quot;%2&quot; role=&quot;img&quot; aria-labelledby=&quot;chart-title&quot; font-family=&quot;sans-serif&quot; font-size=&quot;13&quot;&gt;
&lt;title id=&quot;chart-title&quot;&gt;Kw over MHz&lt;/title&gt;
</translation>
    </message>
    <message>
        <source>&lt;rect class=&quot;ref&quot; x=&quot;%1&quot; y=&quot;%2&quot; width=&quot;10&quot; height=&quot;10&quot; fill=&quot;#b34700&quot;&gt;&lt;title&gt;%3 (Referenz): %4 Kw, %5 MHz&lt;/title&gt;&lt;/rect&gt;&lt;text x=&quot;%6&quot; y=&quot;%7&quot; fill=&quot;#7a3000&quot; font-weight=&quot;bold&quot;&gt;%8&lt;/text&gt;
&lt;rect x=&quot;%9&quot; y=&quot;%10&quot; width=&quot;10&quot; height=&quot;10&quot; fill=&quot;#b34700&quot;/&gt;&lt;text x=&quot;%11&quot; y=&quot;%12&quot; fill=&quot;#7a3000&quot;&gt;%8 %3&lt;/text&gt;
</source>
        <translation>&lt;rect class=&quot;ref&quot; x=&quot;%1&quot; y=&quot;%2&quot; width=&quot;10&quot; height=&quot;10&quot; fill=&quot;#b34700&quot;&gt;&lt;title&gt;%3 (reference): %4 Kw, %5 MHz&lt;/title&gt;&lt;/rect&gt;&lt;text x=&quot;%6&quot; y=&quot;%7&quot; fill=&quot;#7a3000&quot; font-weight=&quot;bold&quot;&gt;%8&lt;/text&gt;
&lt;rect x=&quot;%9&quot; y=&quot;%10&quot; width=&quot;10&quot; height=&quot;10&quot; fill=&quot;#b34700&quot;/&gt;&lt;text x=&quot;%11&quot; y=&quot;%12&quot; fill=&quot;#7a3000&quot;&gt;%8 %3&lt;/text&gt;
</translation>
    </message>
    <message>
        <source>&lt;/svg&gt;
&lt;figcaption&gt;Kw über der gemessenen Taktrate: Punkte sind Teilnehmer, Quadrate die Referenz-Rechner.&lt;/figcaption&gt;
&lt;/figure&gt;
</source>
        <translation>&lt;/svg&gt;
&lt;figcaption&gt;Kw over the measured clock rate: dots are participants, squares the reference machines.&lt;/figcaption&gt;
&lt;/figure&gt;
</translation>
    </message>
    <message>
        <source>&lt;p&gt;„ungeprüft“ heißt: das Ergebnis stammt aus der Ergebnisdatei des Absenders und wurde nur darauf geprüft, ob Punkte und Taktrate zusammen auf einem x86-Prozessor möglich sind; ein solches Ergebnis lässt sich immer fälschen. „geprüft“ heißt: ein mitgesandter Bericht der Kommandozeile zeigt das exakte Bild in jedem Lauf, dieselben Werte wie die Ergebnisdatei und eine bekannte Programmversion, ohne virtuelle Maschine und ohne Warnungen; auch das kann gefälscht sein und ist kein Beweis. Warum ein Eintrag ungeprüft ist, zeigt der Hinweis über seinem „ungeprüft“.&lt;/p&gt;
</source>
        <translation>&lt;p&gt;“ungeprüft” (unchecked) means: the result comes from the sender’s result file and was only checked for whether points and clock rate together are possible on an x86 processor; such a result can always be forged. “geprüft” (checked) means: a report of the command line sent along shows the exact picture in every run, the same values as the result file and a known program version, without a virtual machine and without warnings; that, too, can be forged and is no proof. Why an entry is unchecked, the note over its “unchecked” shows.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>&lt;thead&gt;&lt;tr&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Platz&lt;/th&gt;&lt;th scope=&quot;col&quot;&gt;Nick&lt;/th&gt;&lt;th class=&quot;cpu&quot; scope=&quot;col&quot;&gt;Prozessor&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Kw&lt;/th&gt;&lt;th class=&quot;n mhz&quot; scope=&quot;col&quot;&gt;MHz&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Kw/GHz&lt;/th&gt;&lt;th class=&quot;n multi&quot; scope=&quot;col&quot;&gt;Mehrkern&lt;/th&gt;&lt;th class=&quot;mark&quot; scope=&quot;col&quot;&gt;Prüfung&lt;/th&gt;&lt;th class=&quot;day&quot; scope=&quot;col&quot;&gt;Eingang&lt;/th&gt;&lt;th class=&quot;barcol&quot; scope=&quot;col&quot;&gt;Vergleich&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;
&lt;tbody&gt;
</source>
        <translation>&lt;thead&gt;&lt;tr&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Place&lt;/th&gt;&lt;th scope=&quot;col&quot;&gt;Nick&lt;/th&gt;&lt;th class=&quot;cpu&quot; scope=&quot;col&quot;&gt;Processor&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Kw&lt;/th&gt;&lt;th class=&quot;n mhz&quot; scope=&quot;col&quot;&gt;MHz&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Kw/GHz&lt;/th&gt;&lt;th class=&quot;n multi&quot; scope=&quot;col&quot;&gt;Multi-core&lt;/th&gt;&lt;th class=&quot;mark&quot; scope=&quot;col&quot;&gt;Check&lt;/th&gt;&lt;th class=&quot;day&quot; scope=&quot;col&quot;&gt;Received&lt;/th&gt;&lt;th class=&quot;barcol&quot; scope=&quot;col&quot;&gt;Comparison&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;
&lt;tbody&gt;
</translation>
    </message>
    <message>
        <source>&lt;tr class=&quot;ref&quot;&gt;&lt;td class=&quot;n&quot;&gt;&lt;/td&gt;&lt;td class=&quot;nick&quot; title=&quot;%1&quot;&gt;%1 (Referenz)&lt;/td&gt;&lt;td class=&quot;cpu&quot;&gt;&lt;/td&gt;&lt;td class=&quot;n&quot;&gt;%2&lt;span class=&quot;fold&quot;&gt;%5&lt;/span&gt;&lt;/td&gt;&lt;td class=&quot;n mhz&quot;&gt;%3&lt;/td&gt;&lt;td class=&quot;n&quot;&gt;%4&lt;/td&gt;&lt;td class=&quot;n multi&quot;&gt;&lt;/td&gt;&lt;td class=&quot;mark&quot;&gt;&lt;/td&gt;&lt;td class=&quot;day&quot;&gt;&lt;/td&gt;&lt;td class=&quot;barcol&quot;&gt;%5&lt;span class=&quot;pct&quot;&gt;%6&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;
</source>
        <translation>&lt;tr class=&quot;ref&quot;&gt;&lt;td class=&quot;n&quot;&gt;&lt;/td&gt;&lt;td class=&quot;nick&quot; title=&quot;%1&quot;&gt;%1 (reference)&lt;/td&gt;&lt;td class=&quot;cpu&quot;&gt;&lt;/td&gt;&lt;td class=&quot;n&quot;&gt;%2&lt;span class=&quot;fold&quot;&gt;%5&lt;/span&gt;&lt;/td&gt;&lt;td class=&quot;n mhz&quot;&gt;%3&lt;/td&gt;&lt;td class=&quot;n&quot;&gt;%4&lt;/td&gt;&lt;td class=&quot;n multi&quot;&gt;&lt;/td&gt;&lt;td class=&quot;mark&quot;&gt;&lt;/td&gt;&lt;td class=&quot;day&quot;&gt;&lt;/td&gt;&lt;td class=&quot;barcol&quot;&gt;%5&lt;span class=&quot;pct&quot;&gt;%6&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;
</translation>
    </message>
    <message>
        <source> (die %1 Prozessoren mit den meisten Ergebnissen von %2)</source>
        <translation> (the %1 processors with the most results of %2)</translation>
    </message>
    <message>
        <source>&lt;rect class=&quot;field&quot; x=&quot;%1&quot; y=&quot;%2&quot; width=&quot;%3&quot; height=&quot;%3&quot; fill=&quot;#000080&quot; fill-opacity=&quot;%4&quot;&gt;&lt;title&gt;%5 Teilnehmer&lt;/title&gt;&lt;/rect&gt;
</source>
        <translation>&lt;rect class=&quot;field&quot; x=&quot;%1&quot; y=&quot;%2&quot; width=&quot;%3&quot; height=&quot;%3&quot; fill=&quot;#000080&quot; fill-opacity=&quot;%4&quot;&gt;&lt;title&gt;%5 participants&lt;/title&gt;&lt;/rect&gt;
</translation>
    </message>
    <message>
        <source>&lt;/svg&gt;
&lt;figcaption&gt;Kw über der gemessenen Taktrate: je dunkler ein Feld, desto mehr Teilnehmer; Quadrate sind die Referenz-Rechner.&lt;/figcaption&gt;
&lt;/figure&gt;
</source>
        <translation>&lt;/svg&gt;
&lt;figcaption&gt;Kw over the measured clock rate: the darker a field, the more participants; squares are the reference machines.&lt;/figcaption&gt;
&lt;/figure&gt;
</translation>
    </message>
    <message>
        <source>« zurück</source>
        <translation>« back</translation>
    </message>
    <message>
        <source>weiter »</source>
        <translation>next »</translation>
    </message>
    <message>
        <source>Seiten der Rangliste</source>
        <translation>Pages of the ranking</translation>
    </message>
    <message>
        <source>, hier Nr. %1 bis %2</source>
        <translation>, here no. %1 to %2</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;box models&quot; tabindex=&quot;0&quot; role=&quot;region&quot; aria-labelledby=&quot;models-caption&quot;&gt;
&lt;table&gt;
&lt;caption id=&quot;models-caption&quot;&gt;Je Prozessor: Median und bestes Ergebnis der Teilnehmer mit Bericht%1&lt;/caption&gt;
&lt;thead&gt;&lt;tr&gt;&lt;th scope=&quot;col&quot;&gt;Prozessor&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Median Kw&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Bestes Kw&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Ergebnisse&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;
&lt;tbody&gt;
</source>
        <translation>&lt;div class=&quot;box models&quot; tabindex=&quot;0&quot; role=&quot;region&quot; aria-labelledby=&quot;models-caption&quot;&gt;
&lt;table&gt;
&lt;caption id=&quot;models-caption&quot;&gt;Per processor: median and best result of the participants with a report%1&lt;/caption&gt;
&lt;thead&gt;&lt;tr&gt;&lt;th scope=&quot;col&quot;&gt;Processor&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Median Kw&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Best Kw&lt;/th&gt;&lt;th class=&quot;n&quot; scope=&quot;col&quot;&gt;Results&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;
&lt;tbody&gt;
</translation>
    </message>
    <message>
        <source>Seiten der Rangliste, unter der Tabelle</source>
        <translation>Pages of the ranking, below the table</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kw&lt;/b&gt; (Kringelwert-Punkte) misst, wie schnell ein Rechner das Apfelmännchen bei der Iterationsgrenze 100&#xa0;000 zeichnet: je kürzer die Zeit, desto mehr Punkte. &lt;b&gt;Kw/GHz&lt;/b&gt; teilt die Punkte durch die gemessene Taktrate und vergleicht so die Arbeit je Takt. Mitmachen: Kringelwert starten, mit „Start“ einen Lauf machen und das Ergebnis mit „Abschicken“ mailen; gezählt wird das beste Ergebnis je Absender, die Adresse wird nie gezeigt. Kursiv stehen die Referenz-Rechner; die Prozente vergleichen mit dem %1.&lt;/p&gt;
</source>
        <translation>&lt;p&gt;&lt;b&gt;Kw&lt;/b&gt; (Kringelwert points) measures how fast a computer draws the Mandelbrot set at the iteration limit 100&#xa0;000: the shorter the time, the more points. &lt;b&gt;Kw/GHz&lt;/b&gt; divides the points by the measured clock rate and so compares the work per clock tick. To take part: start Kringelwert, make a run with “Start” and mail the result with “Abschicken” (“Submit” in English); the best result per sender counts, the address is never shown. The reference machines are in italics; the percentages compare with the %1.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;box ranking&quot; tabindex=&quot;0&quot; role=&quot;region&quot; aria-labelledby=&quot;ranking-caption&quot;&gt;
&lt;table&gt;
&lt;caption id=&quot;ranking-caption&quot;&gt;%1 Teilnehmer%2, Stand %3 UTC&lt;/caption&gt;
</source>
        <translation>&lt;div class=&quot;box ranking&quot; tabindex=&quot;0&quot; role=&quot;region&quot; aria-labelledby=&quot;ranking-caption&quot;&gt;
&lt;table&gt;
&lt;caption id=&quot;ranking-caption&quot;&gt;%1 participants%2, as of %3 UTC&lt;/caption&gt;
</translation>
    </message>
    <message>
        <source>Threads: %1</source>
        <translation>Threads: %1</translation>
    </message>
</context>
<context>
    <name>RankingReport</name>
    <message>
        <source>unplausibel</source>
        <translation>implausible</translation>
    </message>
    <message>
        <source>geprüft</source>
        <translation>checked</translation>
    </message>
    <message>
        <source>ungeprüft</source>
        <translation>unchecked</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Mehrkern</source>
        <translation>Multi-core</translation>
    </message>
    <message>
        <source>Prüfung</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>(noch keine Ergebnisse)
</source>
        <translation>(no results yet)
</translation>
    </message>
    <message>
        <source>Grund</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>ReferenceFile</name>
    <message>
        <source>Die Vergleichswerte sind unbrauchbar: %1.</source>
        <translation>The reference values are unusable: %1.</translation>
    </message>
    <message>
        <source>die Datei ist größer als %1</source>
        <translation>the file is larger than %1</translation>
    </message>
    <message>
        <source>kein gültiges JSON (Fehler bei Byte %1)</source>
        <translation>no valid JSON (error at byte %1)</translation>
    </message>
    <message>
        <source>keine Rangliste eines Kringelwert-Sammlers</source>
        <translation>not a ranking of a Kringelwert collector</translation>
    </message>
    <message>
        <source>Format %1 statt %2; ein neueres Kringelwert liest es vielleicht</source>
        <translation>format %1 instead of %2; a newer Kringelwert may read it</translation>
    </message>
    <message>
        <source>ohne gültiges Datum</source>
        <translation>without a valid date</translation>
    </message>
    <message>
        <source>die Prozessormodelle sind keine Liste</source>
        <translation>the processor models are not a list</translation>
    </message>
    <message>
        <source>mehr als %1 Prozessormodelle</source>
        <translation>more than %1 processor models</translation>
    </message>
    <message>
        <source>Prozessormodell Nr. %1 ist fehlerhaft</source>
        <translation>processor model no. %1 is faulty</translation>
    </message>
    <message>
        <source>die Verteilung der Punkte ist fehlerhaft</source>
        <translation>the distribution of the points is faulty</translation>
    </message>
</context>
<context>
    <name>ReferenceMachines</name>
    <message>
        <source>Rekord:</source>
        <extracomment>The row for the best score ever sent in, which has none yet.</extracomment>
        <translation>Record:</translation>
    </message>
</context>
<context>
    <name>ReferenceText</name>
    <message>
        <source>Vergleichswerte: letzte gute Kopie, Stand %1 UTC</source>
        <translation>Reference values: last good copy, as of %1 UTC</translation>
    </message>
    <message>
        <source>Vergleichswerte aus %1, Stand %2 UTC</source>
        <translation>Reference values from %1, as of %2 UTC</translation>
    </message>
    <message numerus="yes">
        <source>Prozessor „%1“: Median %2 Kw, Bestwert %3 Kw; Absender: %n</source>
        <translation>
            <numerusform>Processor “%1”: median %2 Kw, best %3 Kw; senders: %n</numerusform>
            <numerusform>Processor “%1”: median %2 Kw, best %3 Kw; senders: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Das eigene Prozessormodell ist unbekannt; es fehlt der Vergleich mit demselben Modell.</source>
        <translation>The own processor model is unknown; the comparison with the same model is missing.</translation>
    </message>
    <message>
        <source>Für den Prozessor „%1“ gibt es noch keine Vergleichswerte.</source>
        <translation>There are no reference values for the processor “%1” yet.</translation>
    </message>
    <message numerus="yes">
        <source>Alle Ergebnisse: %1 bis %2 Kw; Absender: %n</source>
        <translation>
            <numerusform>All results: %1 to %2 Kw; senders: %n</numerusform>
            <numerusform>All results: %1 to %2 Kw; senders: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Datei enthält keine Verteilung aller Ergebnisse.</source>
        <translation>The file holds no distribution of all results.</translation>
    </message>
    <message>
        <source>%1: %2 Kw</source>
        <translation>%1: %2 Kw</translation>
    </message>
    <message>
        <source>%1 % des Medians und %2 % des Bestwerts dieses Prozessors</source>
        <translation>%1 % of the median and %2 % of the best of this processor</translation>
    </message>
    <message numerus="yes">
        <source>besser als etwa %1 % aller %n Ergebnisse</source>
        <translation>
            <numerusform>better than about %1 % of all %n result</numerusform>
            <numerusform>better than about %1 % of all %n results</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RejectionReason</name>
    <message>
        <source>Nachricht zu groß: %1 Bytes, erlaubt sind %2; gespeichert sind die ersten %2 Bytes.</source>
        <translation>Message too large: %1 bytes, %2 are allowed; the first %2 bytes are stored.</translation>
    </message>
    <message>
        <source>Kein Absender mit Adresse (From) in der Nachricht.</source>
        <translation>No sender with an address (From) in the message.</translation>
    </message>
    <message>
        <source>Kein Anhang „%1“ in der Nachricht.</source>
        <translation>No attachment “%1” in the message.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Die Ergebnis-Datei im Anhang ist leer.</source>
        <translation>The attached result file is empty.</translation>
    </message>
    <message>
        <source>Unplausibler Wert: %1 Kw liegt unter 0.</source>
        <translation>Implausible value: %1 Kw is below 0.</translation>
    </message>
    <message>
        <source>Unplausibler Wert: Taktrate %1 MHz.</source>
        <translation>Implausible value: clock rate %1 MHz.</translation>
    </message>
    <message>
        <source>Eine Adresszeile ist %1 Gruppen tief verschachtelt, erlaubt sind %2.</source>
        <translation>An address line nests groups %1 deep, %2 are allowed.</translation>
    </message>
    <message>
        <source>Die Nachricht hat %1 verschachtelte Teile, erlaubt sind %2.</source>
        <translation>The message has %1 nested parts, %2 are allowed.</translation>
    </message>
    <message>
        <source>Die Nachricht hat %1 Trennzeilen von Teilen, erlaubt sind %2.</source>
        <translation>The message has %1 part delimiter lines, %2 are allowed.</translation>
    </message>
    <message>
        <source>Die Nachricht ist keine lesbare Mail.</source>
        <translation>The message is not a readable mail.</translation>
    </message>
</context>
<context>
    <name>ReportCheck</name>
    <message>
        <source>Bericht nicht lesbar</source>
        <translation>report unreadable</translation>
    </message>
    <message>
        <source>Berichtsformat unbekannt</source>
        <translation>report format unknown</translation>
    </message>
    <message>
        <source>Programmversion unbekannt</source>
        <translation>program version unknown</translation>
    </message>
    <message>
        <source>falscher Bild-Fingerabdruck</source>
        <translation>wrong picture fingerprint</translation>
    </message>
    <message>
        <source>ungültiger Lauf</source>
        <translation>invalid run</translation>
    </message>
    <message>
        <source>Werte passen nicht zur Ergebnis-Datei</source>
        <translation>values do not match the result file</translation>
    </message>
    <message>
        <source>Mehrkernwert nicht stimmig</source>
        <translation>multi-core score inconsistent</translation>
    </message>
    <message>
        <source>virtuelle Maschine</source>
        <translation>virtual machine</translation>
    </message>
    <message>
        <source>virtuelle Maschine nicht ausgeschlossen</source>
        <translation>virtual machine not ruled out</translation>
    </message>
    <message>
        <source>Warnungen beim Messen</source>
        <translation>warnings while measuring</translation>
    </message>
</context>
<context>
    <name>ReportReader</name>
    <message>
        <source>%1 ist kein JSON-Bericht von Kringelwert (%2).</source>
        <translation>%1 is not a JSON report of Kringelwert (%2).</translation>
    </message>
    <message>
        <source>%1 ist kein JSON-Bericht von Kringelwert.</source>
        <translation>%1 is not a JSON report of Kringelwert.</translation>
    </message>
    <message>
        <source>%1 hat das Berichtsformat %2; gelesen werden die Formate %3 bis %4.</source>
        <translation>%1 has the report format %2; formats %3 to %4 are read.</translation>
    </message>
    <message>
        <source>%1 ist kein JSON-Bericht von Kringelwert (eine Liste statt eines Objekts).</source>
        <translation>%1 is not a JSON report of Kringelwert (a list instead of an object).</translation>
    </message>
</context>
<context>
    <name>ReporterTableTexts</name>
    <message>
        <source>--%1 gibt es für diesen Befehl nicht</source>
        <translation>this command has no --%1</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>Der Wert passt nicht in die Ergebnis-Datei.</source>
        <translation>The value does not fit into the result file.</translation>
    </message>
</context>
<context>
    <name>ResultMail</name>
    <message>
        <source>Gesendet wird an %1 &lt;%2&gt;, als %3 &lt;%4&gt;:
</source>
        <translation>Sending to %1 &lt;%2&gt;, as %3 &lt;%4&gt;:
</translation>
    </message>
    <message>
        <source>  Prozessor:    %1
</source>
        <translation>  Processor:    %1
</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>  Bestwert:     %1 Kw bei %2 MHz (%3)
</source>
        <translation>  Best score:   %1 Kw at %2 MHz (%3)
</translation>
    </message>
    <message>
        <source>  Mehrkernwert: %1 Kw (%2 Zeichnungen gleichzeitig)
</source>
        <extracomment>The labels of this summary are padded to 14 characters.</extracomment>
        <translation>  Multi-core:   %1 Kw (%2 drawings at once)
</translation>
    </message>
    <message>
        <source>  dazu der Bericht %1: alle Läufe, Takt, Prozessor, Build; kein Rechnername
</source>
        <translation>  with the report %1: all runs, clock, processor, build; no host name
</translation>
    </message>
    <message>
        <source>Die Anhänge ließen sich nicht in einen temporären Ordner schreiben.</source>
        <translation>The attachments could not be written to a temporary folder.</translation>
    </message>
</context>
<context>
    <name>RunTextReporter</name>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Prozessor</source>
        <extracomment>The labels of this table are at most 21 characters long.</extracomment>
        <translation>Processor</translation>
    </message>
    <message>
        <source>Prozessoren online</source>
        <translation>Processors online</translation>
    </message>
    <message>
        <source>Taktregler</source>
        <translation>Frequency governor</translation>
    </message>
    <message>
        <source>Last (1 Minute)</source>
        <translation>Load (1 minute)</translation>
    </message>
    <message>
        <source>Akkubetrieb</source>
        <translation>On battery</translation>
    </message>
    <message>
        <source>Virtuelle Maschine</source>
        <translation>Virtual machine</translation>
    </message>
    <message>
        <source> – nicht vergleichbar</source>
        <translation> – not comparable</translation>
    </message>
    <message>
        <source>Kringelwert %1 – Messung ohne Fenster

</source>
        <translation>Kringelwert %1 – measurement without a window

</translation>
    </message>
    <message>
        <source>Takt vor den Läufen</source>
        <translation>Clock before the runs</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Takt nach den Läufen</source>
        <translation>Clock after the runs</translation>
    </message>
    <message>
        <source>
Lauf   Zeit (ms)    Punkte   Bild
</source>
        <extracomment>The head of the runs&apos; table: run, time in ms, score, picture; the columns are 4, 9, 7 wide.</extracomment>
        <translation>
 Run   Time (ms)     Score   Picture
</translation>
    </message>
    <message>
        <source>exakt</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>FALSCH – ungültig</source>
        <translation>WRONG – invalid</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Streuung (VK)</source>
        <translation>Spread (CV)</translation>
    </message>
    <message>
        <source>– (erst ab zwei Läufen)</source>
        <translation>– (needs two runs)</translation>
    </message>
    <message>
        <source>Punkte je GHz</source>
        <translation>Points per GHz</translation>
    </message>
    <message>
        <source>Kein gültiger Lauf.
</source>
        <translation>No valid run.
</translation>
    </message>
    <message numerus="yes">
        <source>
Alle Kerne (%n Zeichnungen gleichzeitig):
</source>
        <translation>
            <numerusform>
All cores (%n drawing at once):
</numerusform>
            <numerusform>
All cores (%n drawings at once):
</numerusform>
        </translation>
    </message>
    <message>
        <source>Wandzeit</source>
        <translation>Wall time</translation>
    </message>
    <message>
        <source>%1 ms, %2 ms je Bild</source>
        <translation>%1 ms, %2 ms per picture</translation>
    </message>
    <message>
        <source>Mehrkernwert</source>
        <translation>Multi-core score</translation>
    </message>
    <message>
        <source>Bilder/s zu 1 Thread</source>
        <translation>Pictures/s to 1 thread</translation>
    </message>
    <message>
        <source>ungültig: %1 von %2 Bildern falsch</source>
        <translation>invalid: %1 of %2 pictures wrong</translation>
    </message>
    <message>
        <source>
Vergleich wie im Fenster:
</source>
        <translation>
Comparison as in the window:
</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>result.bh: nicht gespeichert (%1)
</source>
        <translation>result.bh: not saved (%1)
</translation>
    </message>
    <message>
        <source>result.bh: kein gültiger Lauf, nichts gespeichert
</source>
        <translation>result.bh: no valid run, nothing saved
</translation>
    </message>
    <message>
        <source>result.bh: neuer Bestwert gespeichert. %1
</source>
        <translation>result.bh: new best saved. %1
</translation>
    </message>
    <message>
        <source>result.bh: kein neuer Bestwert (gespeichert sind %1 Kw)
</source>
        <translation>result.bh: no new best (%1 Kw are stored)
</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>Dein System ist so grottenschlecht, dass das Ergebnis negativ ist.</source>
        <translation>Your system is so dreadfully slow that the result is negative.</translation>
    </message>
    <message>
        <source>Lokales System (%1MHz): </source>
        <translation>Local system (%1MHz): </translation>
    </message>
    <message>
        <source>Dein bestes Ergebnis: %1 Kw @ %2MHz</source>
        <translation>Your best result: %1 Kw @ %2MHz</translation>
    </message>
</context>
<context>
    <name>SenderAddress</name>
    <message>
        <source>Die eMail-Adresse ist nicht gültig. Gib bitte genau eine Adresse der Form name@domain.de an.</source>
        <translation>The e-mail address is not valid. Please give exactly one address of the form name@example.com.</translation>
    </message>
    <message>
        <source>Du hast deinen Nickname oder deine eMail-Adresse nicht angegeben!</source>
        <translation>You did not give your nickname or your e-mail address!</translation>
    </message>
</context>
<context>
    <name>SensorField</name>
    <message>
        <source>Dauerleistungsgrenze der Pakete</source>
        <translation>Long-term power limit of the packages</translation>
    </message>
</context>
<context>
    <name>StabilityCommand</name>
    <message>
        <source>Dauertest: Referenzbild berechnen und prüfen …</source>
        <translation>Stability test: computing and checking the reference picture …</translation>
    </message>
    <message>
        <source>Hinweis: Die letzte Zeile von „%1“ ist abgerissen und bleibt unbeachtet.
</source>
        <translation>Note: the last line of “%1” is cut off and is ignored.
</translation>
    </message>
    <message>
        <source>Hinweis: Das Protokoll wurde nach %1 abgeschnitten (%2); wie der Test danach weiterlief, steht nicht darin.
</source>
        <translation>Note: the journal was cut off after %1 (%2); how the test went on after that is not in it.
</translation>
    </message>
    <message>
        <source>Das Protokoll endet mitten im Test: %1.
</source>
        <translation>The journal ends in the middle of the test: %1.
</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht fortsetzen: %2.</source>
        <translation>“%1” cannot be continued: %2.</translation>
    </message>
    <message>
        <source>der Test darin ist zu Ende gelaufen</source>
        <translation>the test in it ran to its end</translation>
    </message>
    <message>
        <source>das Protokoll wurde abgeschnitten (%1), der Test lief ohne es weiter</source>
        <translation>the journal was cut off (%1), the test went on without it</translation>
    </message>
    <message>
        <source>es stammt von Kringelwert %1, dies ist %2</source>
        <translation>it comes from Kringelwert %1, this is %2</translation>
    </message>
    <message>
        <source>es stammt von einem anderen Build (%1, dies ist %2)</source>
        <translation>it comes from another build (%1, this is %2)</translation>
    </message>
    <message>
        <source>es stammt von einem anderen Rechner</source>
        <translation>it comes from another machine</translation>
    </message>
    <message>
        <source>CPU %1 steht diesem Prozess nicht zur Verfügung</source>
        <translation>CPU %1 is not available to this process</translation>
    </message>
    <message>
        <source>die Zeit des Tests war schon um</source>
        <translation>the test&apos;s time was already up</translation>
    </message>
    <message>
        <source>Hinweis: Ohne vollständiges Protokoll zeigt die Zusammenfassung nur den fortgesetzten Teil.
</source>
        <translation>Note: without a complete journal the summary shows only the continued part.
</translation>
    </message>
    <message>
        <source>Hinweis: Der Test in „%1“ brach ab (%2) und geht jetzt weiter.
</source>
        <translation>Note: the test in “%1” broke off (%2) and goes on now.
</translation>
    </message>
    <message>
        <source>%1: ein anderer Name, oder --protokoll-ersetzen, um sie zu ersetzen.</source>
        <translation>%1: another name, or --replace-journal to replace it.</translation>
    </message>
    <message>
        <source>es prüft mit %1, nicht mit %2</source>
        <translation>it checks with %1, not with %2</translation>
    </message>
    <message>
        <source>es prüft ein anderes Bild</source>
        <translation>it checks another picture</translation>
    </message>
    <message>
        <source>es prüft mit %1 ein anderes Bild</source>
        <translation>it checks another picture with %1</translation>
    </message>
    <message>
        <source>es prüft mit %1, und das hat dieser Prozessor nicht</source>
        <translation>it checks with %1, which this processor does not have</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht fortsetzen: es geht in einer anderen Reihenfolge über die Prozessoren.</source>
        <translation>“%1” cannot be continued: it goes over the processors in another order.</translation>
    </message>
    <message>
        <source>Reihenfolge zufällig mit dem Startwert %1 (--reihenfolge=zufall:%1 wiederholt sie): %2
</source>
        <translation>Random order with the seed %1 (--order=zufall:%1 repeats it): %2
</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht fortsetzen: es prüft jeden Kern mit einem Thread, nicht mit allen SMT-Geschwistern.</source>
        <translation>“%1” cannot be resumed: it tests each core with one thread, not with all its SMT siblings.</translation>
    </message>
</context>
<context>
    <name>StabilityDiagram</name>
    <message>
        <source>Temperatur (°C), heißester Fühler je Chip</source>
        <translation>Temperature (°C), hottest sensor per chip</translation>
    </message>
    <message>
        <source>Takt (MHz) je Prozessor</source>
        <translation>Clock (MHz) per processor</translation>
    </message>
    <message>
        <source>Bilder je Minute je Prozessor</source>
        <translation>Pictures per minute per processor</translation>
    </message>
    <message>
        <source>Kringelwert – Dauertest</source>
        <translation>Kringelwert – stability test</translation>
    </message>
    <message>
        <source>Recheneinheit: %1</source>
        <translation>Arithmetic unit: %1</translation>
    </message>
    <message>
        <source>Recheneinheiten Bild für Bild im Wechsel: %1</source>
        <translation>Arithmetic units in turn, picture by picture: %1</translation>
    </message>
    <message>
        <source>gedrosselt: CPU %1</source>
        <translation>throttled: CPU %1</translation>
    </message>
</context>
<context>
    <name>StabilityJournal</name>
    <message>
        <source>Das Protokoll nennt keinen Prozessor.</source>
        <translation>The journal names no processor.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Protokoll eines Dauertests von Kringelwert: %2.</source>
        <translation>“%1” is not a journal of a Kringelwert stability test: %2.</translation>
    </message>
    <message>
        <source>Das Protokoll „%1“ kann nicht gelesen werden: %2</source>
        <translation>The journal “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>die erste Zeile ist kein JSON</source>
        <translation>the first line is not JSON</translation>
    </message>
    <message>
        <source>Das Protokoll „%1“ ist in Zeile %2 beschädigt.</source>
        <translation>The journal “%1” is damaged in line %2.</translation>
    </message>
    <message>
        <source>die erste Zeile ist nicht der Start eines Dauertests</source>
        <translation>the first line is not the start of a stability test</translation>
    </message>
    <message>
        <source>Das Protokoll „%1“ hat das Format %2; diese Version liest %3.</source>
        <translation>The journal “%1” has format %2; this version reads %3.</translation>
    </message>
    <message>
        <source>eine Zeile ist länger als %1 MiB</source>
        <translation>a line is longer than %1 MiB</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>„%1“ hält mehr als einen Test: in Zeile %2 beginnt ein zweiter. Ein Protokoll hält genau einen Test.</source>
        <translation>“%1” holds more than one test: a second one begins in line %2. A journal holds exactly one test.</translation>
    </message>
    <message>
        <source>Das Protokoll nennt eine unbekannte Recheneinheit.</source>
        <translation>The journal names an unknown arithmetic unit.</translation>
    </message>
</context>
<context>
    <name>StabilityRunner</name>
    <message>
        <source>Kein Prozessor für den Dauertest.</source>
        <translation>No processor for the stability test.</translation>
    </message>
    <message>
        <source>Keine Recheneinheit für den Dauertest.</source>
        <translation>No arithmetic unit for the stability test.</translation>
    </message>
    <message>
        <source>Ein Abschnitt des Dauertests ohne Prozessor.</source>
        <translation>A slice of the stability test without a processor.</translation>
    </message>
    <message>
        <source>Die Abschnitte des Dauertests passen nicht zu seinen Prozessoren.</source>
        <translation>The stability test&apos;s slices do not match its processors.</translation>
    </message>
    <message>
        <source>Der Lastwechsel bewegt einen Thread, nicht die Geschwister eines Kerns.</source>
        <translation>The changing load moves one thread, not the siblings of a core.</translation>
    </message>
</context>
<context>
    <name>StabilityTextReporter</name>
    <message>
        <source>CPU %1 (Kern %2, Paket %3)</source>
        <translation>CPU %1 (core %2, package %3)</translation>
    </message>
    <message>
        <source>alle %1 Prozessoren gleichzeitig</source>
        <translation>all %1 processors at once</translation>
    </message>
    <message>
        <source>Dauertest %1, noch %2 · Bilder geprüft: %3 · Fehler: %4</source>
        <translation>Stability test %1, %2 left · pictures checked: %3 · errors: %4</translation>
    </message>
    <message>
        <source> · auf CPU %1</source>
        <translation> · on CPU %1</translation>
    </message>
    <message>
        <source> · heißester Fühler %1</source>
        <translation> · hottest sensor %1</translation>
    </message>
    <message>
        <source> · niedrigster Takt %1</source>
        <translation> · lowest clock %1</translation>
    </message>
    <message>
        <source>; erster in Zeile %1, Spalte %2: erwartet %3 Iterationen, berechnet %4</source>
        <translation>; first in row %1, column %2: expected %3 iterations, computed %4</translation>
    </message>
    <message>
        <source>Ergebnis: bestanden – Bilder geprüft in %1: %2, alle exakt.</source>
        <translation>Result: passed – pictures checked in %1: %2, all exact.</translation>
    </message>
    <message>
        <source>Ergebnis: abgebrochen nach %1 von %2 – Bilder geprüft: %3, alle exakt; die Zeit war nicht um.</source>
        <translation>Result: stopped after %1 of %2 – pictures checked: %3, all exact; the time was not up.</translation>
    </message>
    <message>
        <source>Ergebnis: NICHT bestanden – falsche Bilder: %1 von %2, auf %3.</source>
        <translation>Result: NOT passed – wrong pictures: %1 of %2, on %3.</translation>
    </message>
    <message>
        <source>Kringelwert %1 – Dauertest

</source>
        <translation>Kringelwert %1 – stability test

</translation>
    </message>
    <message>
        <source>Art:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>%1 %2 von %3
</source>
        <extracomment>A label, then the time run of the time asked for.</extracomment>
        <translation>%1 %2 of %3
</translation>
    </message>
    <message>
        <source>Dauer:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>
 CPU  Kern  Paket   Bilder  Fehler  Bilder/min Anfang  Ende  Temp. max.  Takt min.  Drosselungen
</source>
        <extracomment>The head of the per-processor table; each column keeps its German width.</extracomment>
        <translation>
 CPU  Core  Pack. Pictures  Errors   Pict./min  Start   End  Temp. max. Clock min.  Throttlings
</translation>
    </message>
    <message>
        <source>
Heißester Wert je Chip: %1
</source>
        <translation>
Hottest value per chip: %1
</translation>
    </message>
    <message>
        <source>
Temperatur: unbekannt (kein lesbarer Fühler)
</source>
        <translation>
Temperature: unknown (no readable sensor)
</translation>
    </message>
    <message>
        <source>Drosselung: Auf CPU %1 fiel die Rate von %2 auf %3 Bilder/min, während die Temperatur von %4 auf %5 °C stieg.
</source>
        <translation>Throttling: on CPU %1 the rate fell from %2 to %3 pictures/min while the temperature rose from %4 to %5 °C.
</translation>
    </message>
    <message>
        <source>
Falsche Bilder:
</source>
        <translation>
Wrong pictures:
</translation>
    </message>
    <message>
        <source>keine CPU</source>
        <translation>no CPU</translation>
    </message>
    <message>
        <source>Maschinenprüfungen (MCE) auf %1 +%2</source>
        <translation>machine checks (MCE) on %1 +%2</translation>
    </message>
    <message>
        <source>nicht korrigierte Speicherfehler (EDAC %1) +%2</source>
        <translation>uncorrected memory errors (EDAC %1) +%2</translation>
    </message>
    <message>
        <source>abgestürzt nach %1, während %2 lief (%3 nach dem letzten guten Bild)</source>
        <translation>crashed after %1 while %2 ran (%3 after the last good picture)</translation>
    </message>
    <message>
        <source>Ergebnis: NICHT bestanden – alle %1 Bilder exakt, aber der Kernel zählte Hardwarefehler: %2.</source>
        <translation>Result: NOT passed – all %1 pictures exact, but the kernel counted hardware errors: %2.</translation>
    </message>
    <message>
        <source>Ergebnis: NICHT bestanden – %1; Bilder geprüft: %2, alle exakt.</source>
        <translation>Result: NOT passed – %1; pictures checked: %2, all exact.</translation>
    </message>
    <message>
        <source>Hardwarefehler des Kernels: nicht lesbar (weder MCE-Zähler noch EDAC noch Kernel-Protokoll)
</source>
        <translation>The kernel&apos;s hardware errors: not readable (neither MCE counters nor EDAC nor kernel log)
</translation>
    </message>
    <message>
        <source>Hardwarefehler während des Tests: %1
</source>
        <translation>Hardware errors during the test: %1
</translation>
    </message>
    <message>
        <source>einzeln mit Lastwechsel, ein Thread wandert mit den Phasen</source>
        <translation>one by one with changing load, one thread moves with the phases</translation>
    </message>
    <message>
        <source>alle %1 Prozessoren gleichzeitig, mit Lastwechsel</source>
        <translation>all %1 processors at once, with changing load</translation>
    </message>
    <message>
        <source> · Leerlauf</source>
        <translation> · idle</translation>
    </message>
    <message>
        <source> · Last</source>
        <translation> · load</translation>
    </message>
    <message>
        <source>; Lastwechsel-Phase %1, der Kern kam eben aus dem Leerlauf</source>
        <translation>; load change phase %1, the core had just come out of idle</translation>
    </message>
    <message>
        <source>; Lastwechsel-Phase %1</source>
        <translation>; load change phase %1</translation>
    </message>
    <message>
        <source>korrigierte Speicherfehler (EDAC %1) +%2</source>
        <translation>corrected memory errors (EDAC %1) +%2</translation>
    </message>
    <message>
        <source>Hardwarefehler im Kernel-Protokoll +%1</source>
        <translation>hardware errors in the kernel log +%1</translation>
    </message>
    <message>
        <source>abgestürzt nach %1, während %2 liefen (%3 nach dem letzten guten Bild)</source>
        <translation>crashed after %1 while %2 were running (%3 after the last good picture)</translation>
    </message>
    <message>
        <source>Ergebnis: kein Urteil – abgebrochen nach %1 von %2, bevor auf %3 ein Bild fertig war; Bilder geprüft: %4.</source>
        <translation>Result: no verdict – stopped after %1 of %2 before a picture was finished on %3; pictures checked: %4.</translation>
    </message>
    <message>
        <source>Ergebnis: kein Urteil – auf %1 wurde in %2 kein Bild fertig; Bilder geprüft: %3. Ein Urteil braucht auf jedem Prozessor ein geprüftes Bild.</source>
        <translation>Result: no verdict – no picture was finished on %1 in %2; pictures checked: %3. A verdict needs a checked picture on every processor.</translation>
    </message>
    <message>
        <source>einzeln, ein Thread wandert, je Prozessor %1; %2</source>
        <translation>one by one, one thread moves, %1 per processor; %2</translation>
    </message>
    <message>
        <source>der Reihe nach</source>
        <translation>in turn</translation>
    </message>
    <message>
        <source>abwechselnd entfernte Kerne</source>
        <translation>alternating distant cores</translation>
    </message>
    <message>
        <source>zufällig, Startwert %1</source>
        <translation>random, seed %1</translation>
    </message>
    <message>
        <source>
 CPU   getestet</source>
        <extracomment>The head of the second per-processor table, before one column per arithmetic unit.</extracomment>
        <translation>
 CPU     tested</translation>
    </message>
    <message>
        <source>  erster Fehler nach  Temp. max. dabei  Takt min. dabei
</source>
        <extracomment>The rest of that head; each column keeps its German width.</extracomment>
        <translation>  first error after   temp. max. then   clock min. then
</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 J (über %n Bilder)</source>
        <translation>
            <numerusform>%1 %2 J (over %n picture)</numerusform>
            <numerusform>%1 %2 J (over %n pictures)</numerusform>
        </translation>
    </message>
    <message>
        <source>Energie je Bild: unbekannt (kein lesbarer Energiezähler des Pakets)
</source>
        <translation>Energy per picture: unknown (no readable energy counter of the package)
</translation>
    </message>
    <message>
        <source>Energie je Bild (das ganze Paket): %1
</source>
        <translation>Energy per picture (the whole package): %1
</translation>
    </message>
    <message>
        <source>Fehler um %1 (nach %2, auf dieser CPU nach %3): %4 hat Bild %5 mit %6 falsch berechnet, falsche Punkte: %7</source>
        <translation>Error at %1 (after %2, after %3 on this CPU): %4 computed picture %5 with %6 wrongly, wrong points: %7</translation>
    </message>
    <message>
        <source>Recheneinheiten:</source>
        <translation>Arithmetic units:</translation>
    </message>
    <message>
        <source>Warnung: Der Kernel drosselte CPU %1 wegen Hitze (+%2) nach %3.
</source>
        <translation>Warning: the kernel throttled CPU %1 for heat (+%2) after %3.
</translation>
    </message>
    <message>
        <source>Absturz: %1</source>
        <translation>Crash: %1</translation>
    </message>
    <message>
        <source>einzeln, je physischer Kern mit allen SMT-Geschwistern %1; %2</source>
        <translation>one by one, each physical core with all its SMT siblings for %1; %2</translation>
    </message>
    <message>
        <source>%1: zwischen %2 und %3
</source>
        <extracomment>A reading&apos;s name, then the lowest and the highest value it had during the test.</extracomment>
        <translation>%1: between %2 and %3
</translation>
    </message>
</context>
<context>
    <name>StabilityWorkload</name>
    <message>
        <source>Schon das Referenzbild ist falsch: Dieser Rechner oder dieses Programm rechnet das Apfelmännchen nicht exakt.</source>
        <translation>Even the reference picture is wrong: this computer or this program does not compute the Mandelbrot set exactly.</translation>
    </message>
    <message>
        <source>Schon das Referenzbild der Einheit %1 ist falsch: Dieser Rechner oder dieses Programm rechnet es nicht exakt.</source>
        <translation>Even the reference picture of the unit %1 is wrong: this computer or this program does not compute it exactly.</translation>
    </message>
</context>
<context>
    <name>SubmissionAnswer</name>
    <message numerus="yes">
        <source> (in %n Sekunden)</source>
        <translation>
            <numerusform> (in %n second)</numerusform>
            <numerusform> (in %n seconds)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (in %n Minuten)</source>
        <translation>
            <numerusform> (in %n minute)</numerusform>
            <numerusform> (in %n minutes)</numerusform>
        </translation>
    </message>
    <message>
        <source>die Antwort des Sammlers ist kein JSON-Objekt</source>
        <translation>the collector&apos;s answer is no JSON object</translation>
    </message>
    <message>
        <source>die Antwort des Sammlers nennt keinen bekannten Status</source>
        <translation>the collector&apos;s answer names no known status</translation>
    </message>
    <message>
        <source>Platz %1 von %2</source>
        <extracomment>The result&apos;s place among all ranked results.</extracomment>
        <translation>Place %1 of %2</translation>
    </message>
    <message>
        <source>; %1. von %2 mit %3</source>
        <extracomment>The place among the results of the same processor model: &quot;5. von 40 mit AMD Ryzen 9 7950X&quot;.</extracomment>
        <translation>; %1 of %2 with %3</translation>
    </message>
    <message>
        <source>Angenommen; in der Rangliste steht das Ergebnis noch nicht.</source>
        <translation>Accepted; the result is not in the ranking yet.</translation>
    </message>
    <message>
        <source>Angenommen: %1.</source>
        <translation>Accepted: %1.</translation>
    </message>
    <message>
        <source>Schon bekannt: dieses Ergebnis kam schon einmal an.</source>
        <translation>Already known: this result arrived before.</translation>
    </message>
    <message>
        <source>Schon bekannt: dieses Ergebnis kam schon einmal an; %1.</source>
        <translation>Already known: this result arrived before; %1.</translation>
    </message>
    <message>
        <source>Abgelehnt: %1.</source>
        <translation>Refused: %1.</translation>
    </message>
    <message>
        <source>ohne Grund</source>
        <translation>no reason given</translation>
    </message>
    <message>
        <source>Der Sammler nimmt gerade nicht mehr an; bitte später noch einmal senden%1.</source>
        <translation>The collector takes no more right now; please send again later%1.</translation>
    </message>
    <message>
        <source>Der Sammler ist gerade nicht bereit; bitte später noch einmal senden%1.</source>
        <translation>The collector is not ready right now; please send again later%1.</translation>
    </message>
    <message>
        <source>Das Senden wurde abgebrochen; ob der Sammler das Ergebnis schon hat, ist offen.</source>
        <translation>Sending was cancelled; whether the collector has the result already is open.</translation>
    </message>
    <message>
        <source>Der Sammler nimmt eine so große Sendung nicht an (HTTP 413).</source>
        <translation>The collector does not take a sending this large (HTTP 413).</translation>
    </message>
    <message>
        <source>Der Sammler hat nicht angenommen (HTTP %1): %2.</source>
        <translation>The collector did not accept (HTTP %1): %2.</translation>
    </message>
    <message>
        <source>Eintrag: %1</source>
        <translation>Entry: %1</translation>
    </message>
    <message>
        <source>Nicht gesendet: %1.</source>
        <translation>Not sent: %1.</translation>
    </message>
</context>
<context>
    <name>SubmissionSettings</name>
    <message>
        <source>die Adresse des Sammlers muss mit https:// beginnen</source>
        <translation>the collector&apos;s address must begin with https://</translation>
    </message>
    <message>
        <source>die Adresse des Sammlers ist ungültig</source>
        <translation>the collector&apos;s address is invalid</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Kringelwert wendet den Mandelbrot-Algorithmus auf ein TImage-Feld an. Im Gegensatz zu anderen Benchmarks geht hier nicht die Festplatten- oder RAM-Geschwindigkeit ins Ergebnis mit ein, da keine Daten ausgelagert werden. Des weiteren ist (wahrscheinlich) primär der L1/L2-Cache und dessen Datendurchsatzrate statt der Taktfrequenz des CPU ausschlaggebend.</source>
        <translation>Kringelwert applies the Mandelbrot algorithm to a TImage field. Unlike other benchmarks, the speed of the hard disk or RAM does not enter the result, since no data is swapped out. Furthermore, (probably) the L1/L2 cache and its data throughput matter most, rather than the clock rate of the CPU.</translation>
    </message>
    <message>
        <source>Kringelwert</source>
        <translation>Kringelwert</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Abschicken</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Kringelwerts</source>
        <translation>Kringel points</translation>
    </message>
    <message>
        <source>Apfelmännchen ohne Bewertung</source>
        <translation>Mandelbrot without score</translation>
    </message>
    <message>
        <source> Referenz-Ergebnisse </source>
        <translation> Reference results </translation>
    </message>
    <message>
        <source>Lokales System:</source>
        <translation>Local system:</translation>
    </message>
    <message>
        <source>Dein bestes Ergebnis:</source>
        <translation>Your best result:</translation>
    </message>
    <message>
        <source>Kringelwert %1 · Apfelmännchen-Benchmark · von den Kringelwert-Entwicklern</source>
        <extracomment>The status line; %1 is the version.</extracomment>
        <translation>Kringelwert %1 · Mandelbrot benchmark · by the Kringelwert developers</translation>
    </message>
    <message>
        <source> Ergebnis übermitteln </source>
        <translation> Submit result </translation>
    </message>
    <message>
        <source>Nick:</source>
        <translation>Nick:</translation>
    </message>
    <message>
        <source>eMail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Kringel-
Werts</source>
        <extracomment>The caption beside the large score, on two lines.</extracomment>
        <translation>Kringel-
points</translation>
    </message>
    <message>
        <source>Noch kein Ergebnis vorhanden.</source>
        <translation>No result yet.</translation>
    </message>
    <message>
        <source>Dein bestes Ergebnis: %1 Kw @ %2MHz (%3%)</source>
        <extracomment>The stored best: score, clock rate in MHz, and the score as a percentage of the full gauge.</extracomment>
        <translation>Your best result: %1 Kw @ %2MHz (%3%)</translation>
    </message>
    <message>
        <source>Balken bei %1</source>
        <extracomment>Read out for a comparison row: the row&apos;s caption, then the gauge&apos;s percentage.</extracomment>
        <translation>bar at %1</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>eMail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Die Eingabetaste sendet das Ergebnis.</source>
        <translation>The Enter key sends the result.</translation>
    </message>
    <message>
        <source>Bild des Laufs</source>
        <translation>Picture of the run</translation>
    </message>
    <message>
        <source>Apfelmännchen des letzten Laufs</source>
        <translation>Mandelbrot set of the last run</translation>
    </message>
    <message>
        <source>Vergleichsrechner</source>
        <translation>Reference machines</translation>
    </message>
    <message>
        <source>Statuszeile</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Noch kein Lauf</source>
        <translation>No run yet</translation>
    </message>
    <message>
        <source>Lokales System</source>
        <translation>Local system</translation>
    </message>
    <message>
        <source>%1 Punkte, neues bestes Ergebnis</source>
        <extracomment>Read out after a run: the score, and whether it is a new best.</extracomment>
        <translation>%1 points, new best result</translation>
    </message>
    <message>
        <source>%1 Punkte, kein neues bestes Ergebnis</source>
        <translation>%1 points, no new best result</translation>
    </message>
    <message>
        <source>Ergebnis: %1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>Die Ergebnis-Datei wurde während der Laufzeit gelöscht. Das Ergebnis wird nicht abgeschickt.</source>
        <translation>The result file was deleted while the program ran. The result is not submitted.</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <extracomment>After the clock rate of &quot;Lokales System&quot;: the score of the run.</extracomment>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Verlauf öffnen</source>
        <translation>Open history</translation>
    </message>
    <message>
        <source>Es gibt keinen Ordner für den Verlauf (weder XDG_DATA_HOME noch HOME).</source>
        <translation>There is no folder for the history (neither XDG_DATA_HOME nor HOME is set).</translation>
    </message>
    <message>
        <source>Zum Senden zuerst Nick und eMail unter „Abschicken“ eintragen.</source>
        <translation>To send, first enter your nick and e-mail under “Submit”.</translation>
    </message>
    <message>
        <source>Nichts gesendet: Eintrag %1 hat ein falsches Bild oder keinen gültigen Lauf.</source>
        <translation>Nothing sent: entry %1 has a wrong picture or no valid run.</translation>
    </message>
    <message>
        <source>Eintrag %1 gesendet.</source>
        <translation>Entry %1 sent.</translation>
    </message>
    <message>
        <source>Eintrag %1</source>
        <translation>Entry %1</translation>
    </message>
    <message>
        <source>Gesendet: Dein bestes Ergebnis ist an %1 gemailt.</source>
        <translation>Sent: your best result is mailed to %1.</translation>
    </message>
    <message>
        <source>Dein bestes Ergebnis</source>
        <translation>your best result</translation>
    </message>
    <message>
        <source>Es wird schon gesendet; erst danach geht die nächste Sendung.</source>
        <translation>A send is under way; the next one can go only after it.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Iterationen:</source>
        <translation>Iterations:</translation>
    </message>
    <message>
        <source>x 10 ³</source>
        <extracomment>After the iteration count: it counts thousands.</extracomment>
        <translation>x 10 ³</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Windows-Bitmap (*.bmp)</source>
        <translation>Windows bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Apfelmännchen</source>
        <translation>Mandelbrot set</translation>
    </message>
    <message>
        <source>Apfelmännchen ohne Bewertung</source>
        <translation>Mandelbrot without score</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Iterationen in Tausend</source>
        <translation>Iterations in thousands</translation>
    </message>
    <message>
        <source>Pfeiltasten auf und ab ändern den Wert in Zehnerschritten.</source>
        <translation>The up and down arrow keys change the value in steps of ten.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Einstellungen zeigen</source>
        <translation>Show settings</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>Die Übersetzung von Qt %1 fehlt; die Standarddialoge erscheinen auf Englisch.</source>
        <extracomment>The file named is Qt&apos;s own translation (package qt6-translations-l10n).</extracomment>
        <translation>Qt&apos;s translation %1 is missing; the standard dialogs appear in English.</translation>
    </message>
    <message>
        <source>Die deutschen Einzahl- und Mehrzahlformen %1 fehlen; Anzahlen stehen immer in der Mehrzahl.</source>
        <translation>The German singular and plural forms %1 are missing; counts always appear in the plural.</translation>
    </message>
</context>
<context>
    <name>UnitChoice</name>
    <message>
        <source>Die Recheneinheit „%1“ gibt es nicht; dieser Prozessor hat: %2.</source>
        <translation>There is no arithmetic unit “%1”; this processor has: %2.</translation>
    </message>
    <message>
        <source>Dieser Prozessor hat die Recheneinheit %1 nicht, nur: %2.</source>
        <translation>This processor does not have the arithmetic unit %1, only: %2.</translation>
    </message>
</context>
<context>
    <name>kw::BoundedHttp</name>
    <message>
        <source>Die Zertifikatsdatei %1 lässt sich nicht lesen: %2</source>
        <translation>The certificate file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Zertifikatsdatei %1 enthält kein Zertifikat im PEM-Format</source>
        <translation>The certificate file %1 holds no certificate in PEM format</translation>
    </message>
    <message>
        <source>keine vollständige Antwort in %1</source>
        <translation>no complete answer within %1</translation>
    </message>
    <message>
        <source>die Adresse ist ungültig</source>
        <translation>the address is invalid</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
    <message numerus="yes">
        <source>zu viele Weiterleitungen (mehr als %n)</source>
        <translation>
            <numerusform>too many redirects (more than %n)</numerusform>
            <numerusform>too many redirects (more than %n)</numerusform>
        </translation>
    </message>
    <message>
        <source>eine Weiterleitung von https auf http wurde abgelehnt</source>
        <translation>a redirect from https to http was refused</translation>
    </message>
    <message>
        <source>der Server schwieg länger als %1</source>
        <translation>the server was silent for longer than %1</translation>
    </message>
    <message>
        <source>die sichere Verbindung (TLS) ist gescheitert: %1</source>
        <translation>the secure connection (TLS) failed: %1</translation>
    </message>
    <message>
        <source>die Antwort ist größer als %1</source>
        <translation>the answer is larger than %1</translation>
    </message>
    <message>
        <source>in %1 kamen keine vollständigen Kopfzeilen</source>
        <translation>no complete header arrived in %1</translation>
    </message>
    <message>
        <source>die gepackte Antwort (%1) lässt sich nicht entpacken</source>
        <translation>the packed answer (%1) cannot be unpacked</translation>
    </message>
</context>
<context>
    <name>kw::HistoryDialog</name>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Zusammenfassung</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Läufe</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Zwei Einträge wählen, um sie zu vergleichen; einen, um ihn zu senden.</source>
        <translation>Choose two entries to compare them; one to send it.</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Zwei Einträge wählen, um sie zu vergleichen.</source>
        <translation>Choose two entries to compare them.</translation>
    </message>
    <message>
        <source>&amp;Senden</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Sendet den gewählten Eintrag mit seinem Bericht. Taste: Alt+S</source>
        <translation>Sends the chosen entry with its report. Key: Alt+S</translation>
    </message>
    <message>
        <source>Den gewählten Eintrag senden (Alt+S)</source>
        <translation>Send the chosen entry (Alt+S)</translation>
    </message>
    <message>
        <source>Der Verlauf konnte nicht gelesen werden.</source>
        <translation>The history could not be read.</translation>
    </message>
    <message>
        <source>Der Verlauf ist noch leer: jeder gemessene Lauf kommt hinein.</source>
        <translation>The history is still empty: every measured run goes into it.</translation>
    </message>
    <message numerus="yes">
        <source>%n Eintrag/Einträge.</source>
        <translation>
            <numerusform>%n entry.</numerusform>
            <numerusform>%n entries.</numerusform>
        </translation>
    </message>
    <message>
        <source>Der letzte Lauf: %1 zum vorigen, %2 zum ersten.</source>
        <translation>The last run: %1 against the previous, %2 against the first.</translation>
    </message>
    <message>
        <source>Eintrag %1</source>
        <translation>Entry %1</translation>
    </message>
    <message>
        <source>Vergleichswerte</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Bestwert (result.bh)</source>
        <translation>Best score (result.bh)</translation>
    </message>
    <message>
        <source>Bestwert im Verlauf</source>
        <translation>Best score in the history</translation>
    </message>
    <message>
        <source>Letzter Eintrag (Nr. %1, Median)</source>
        <translation>Latest entry (no. %1, median)</translation>
    </message>
    <message>
        <source>Link eines geteilten Ergebnisses</source>
        <translation>Link of a shared result</translation>
    </message>
    <message>
        <source>https://…/eintrag/….html</source>
        <translation>https://…/eintrag/….html</translation>
    </message>
    <message>
        <source>&amp;Mit Link vergleichen</source>
        <translation>Compare with &amp;link</translation>
    </message>
    <message>
        <source>Den gewählten Eintrag mit dem Ergebnis hinter dem Link vergleichen</source>
        <translation>Compare the chosen entry with the result behind the link</translation>
    </message>
    <message>
        <source>Adresse des Sammlers</source>
        <translation>Collector&apos;s address</translation>
    </message>
    <message>
        <source>https://… (leer: per Mail)</source>
        <translation>https://… (empty: by mail)</translation>
    </message>
    <message>
        <source>per &amp;Mail</source>
        <translation>by &amp;mail</translation>
    </message>
    <message>
        <source>Per Mail senden, auch wenn eine Adresse eingetragen ist</source>
        <translation>Send by mail even where an address is filled in</translation>
    </message>
    <message>
        <source>Vergleich mit:</source>
        <translation>Compare with:</translation>
    </message>
    <message>
        <source>Senden an:</source>
        <translation>Send to:</translation>
    </message>
    <message>
        <source>Nicht gespeichert: %1.</source>
        <translation>Not saved: %1.</translation>
    </message>
    <message>
        <source>Die Einstellung ließ sich nicht in %1 speichern.</source>
        <translation>The setting could not be saved in %1.</translation>
    </message>
    <message>
        <source>Der Bericht hinter %1 wird geladen …</source>
        <translation>Loading the report behind %1 …</translation>
    </message>
    <message>
        <source>Gesendet an %1 am %2:</source>
        <translation>Sent to %1 on %2:</translation>
    </message>
    <message>
        <source>Punkte je Eintrag</source>
        <translation>Points per entry</translation>
    </message>
    <message>
        <source>Gestrichelte Marken mit Buchstaben zeigen, wo sich die Bedingungen geändert haben; die Tabelle nennt denselben Buchstaben.</source>
        <translation>Dashed marks with letters show where the conditions changed; the table names the same letter.</translation>
    </message>
</context>
<context>
    <name>kw::HistoryTableModel</name>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Kommandozeile</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Kw</source>
        <translation>Kw</translation>
    </message>
    <message>
        <source>Takt</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Exakt</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>zum vorigen</source>
        <translation>vs. previous</translation>
    </message>
    <message>
        <source>zum ersten</source>
        <translation>vs. first</translation>
    </message>
    <message>
        <source>Geänderte Bedingungen</source>
        <translation>Changed conditions</translation>
    </message>
    <message>
        <source>Prozessor</source>
        <translation>Processor</translation>
    </message>
</context>
<context>
    <name>kw::ReferenceLoader</name>
    <message>
        <source>nur ein Dateipfad oder eine http(s)-Adresse geht</source>
        <translation>only a file path or an http(s) address will do</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht lesen (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>Die Vergleichswerte aus %1 ließen sich nicht laden: %2.</source>
        <translation>The reference values from %1 could not be loaded: %2.</translation>
    </message>
    <message>
        <source>die Datei ist größer als %1</source>
        <translation>the file is larger than %1</translation>
    </message>
    <message>
        <source>Die Kopie für unterwegs ließ sich nicht in %1 speichern: %2.</source>
        <translation>The copy for offline use could not be saved in %1: %2.</translation>
    </message>
</context>
<context>
    <name>kw::ReferencesPanel</name>
    <message>
        <source>&amp;Quelle:</source>
        <translation>&amp;Source:</translation>
    </message>
    <message>
        <source>Dateipfad oder https://…/rangliste.json</source>
        <translation>File path or https://…/rangliste.json</translation>
    </message>
    <message>
        <source>Quelle der Vergleichswerte</source>
        <translation>Source of the references</translation>
    </message>
    <message>
        <source>Ein Dateipfad oder eine http(s)-Adresse einer Rangliste des Sammlers.</source>
        <translation>A file path or an http(s) address of a collector&apos;s ranking.</translation>
    </message>
    <message>
        <source>&amp;Laden</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>Lädt die Vergleichswerte; das Fenster bleibt dabei bedienbar.</source>
        <translation>Loads the references; the window stays usable meanwhile.</translation>
    </message>
    <message>
        <source>Zustand des Ladens</source>
        <translation>State of loading</translation>
    </message>
    <message>
        <source>Noch nichts geladen. Beim Laden wird nichts gesendet.</source>
        <translation>Nothing loaded yet. Loading sends nothing.</translation>
    </message>
    <message>
        <source>Wo die eigenen Ergebnisse unter den Vergleichswerten stehen</source>
        <translation>Where your own results stand among the references</translation>
    </message>
    <message>
        <source>Bitte einen Dateipfad oder eine http(s)-Adresse angeben.</source>
        <translation>Please give a file path or an http(s) address.</translation>
    </message>
    <message>
        <source>Lade %1 …</source>
        <translation>Loading %1 …</translation>
    </message>
    <message>
        <source>Gezeigt wird die letzte gute Kopie.</source>
        <translation>The last good copy is shown.</translation>
    </message>
    <message>
        <source>Die Vergleichswerte sind geladen.</source>
        <translation>The references are loaded.</translation>
    </message>
</context>
<context>
    <name>kw::SharedReport</name>
    <message>
        <source>Der Bericht hinter %1 ließ sich nicht laden: %2.</source>
        <translation>The report behind %1 could not be loaded: %2.</translation>
    </message>
    <message>
        <source>%1 ist kein Link auf einen Eintrag eines Sammlers (…/eintrag/….html oder .json).</source>
        <translation>%1 is no link to an entry of a collector (…/eintrag/….html or .json).</translation>
    </message>
</context>
<context>
    <name>kw::SubmissionDialog</name>
    <message>
        <source>Ergebnis senden</source>
        <translation>Send result</translation>
    </message>
    <message>
        <source>Stand des Sendens</source>
        <translation>State of the send</translation>
    </message>
    <message>
        <source>Wird gesendet</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Link des Eintrags</source>
        <translation>Link of the entry</translation>
    </message>
    <message>
        <source>Link &amp;kopieren</source>
        <translation>&amp;Copy link</translation>
    </message>
    <message>
        <source>Im Browser ö&amp;ffnen</source>
        <translation>&amp;Open in browser</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 wird über HTTPS an den Sammler %2 gesendet …</source>
        <translation>Sending %1 over HTTPS to the collector %2 …</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kw::TSpeedButton</name>
    <message>
        <source>Tastenkürzel: %1</source>
        <translation>Shortcut: %1</translation>
    </message>
</context>
<context>
    <name>kw::TUpDown</name>
    <message>
        <source>Höher</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Niedriger</source>
        <translation>Down</translation>
    </message>
</context>
</TS>
