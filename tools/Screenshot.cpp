// Grabs the main window as a PNG for the documentation: starts it in an empty
// temporary folder, runs one real benchmark and saves what the window then shows.
// With --free-view, grabs the free view after one drawing instead; with --sending=URL, the
// dialog of a send over HTTPS to that collector once it has answered (--ca=FILE trusts a
// test server's certificate). The windows speak the language the locale asks for, as the
// program does (LANG=en_US.UTF-8 for English).
//   kw_screenshot <out.png> [--no-run | --free-view | --sending=URL [--ca=FILE]]
#include "app/TForm1.h"
#include "bench/ClockProbe.h"
#include "freeview/TForm2.h"
#include "language/Translations.h"
#include "mail/SendmailTransport.h"
#include "platform/SystemTime.h"
#include "platform/WorkingDirectory.h"
#include "platform/widgets/TApplication.h"
#include "platform/network/BoundedHttp.h"
#include "platform/widgets/TSpeedButton.h"
#include "submissionview/SubmissionDialog.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    kw::TApplication app(argc, argv);
    const auto translations = kw::Translations::ForProcess(QStringLiteral("kw_screenshot"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kw_screenshot <out.png> [--no-run | --free-view]\n");
        return 2;
    }
    QTemporaryDir folder;
    kw::DetachedWorkingDirectory workingDirectory(folder.path());
    kw::SubmissionSettings submission;
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1String("--sending=")))
            submission.address = arg.mid(10);
        if (arg.startsWith(QLatin1String("--ca=")))
            submission.limits.extraAuthorities = kw::BoundedHttp::ReadAuthorities(arg.mid(5));
    }
    kw::TForm1 form1(kw::Form1Services{[] { return kw::MeasureClock(); }, &kw::MonotonicMilliseconds, workingDirectory,
                                       kw::SendmailTransport::System(), QString(), QStringLiteral("/"), submission});
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)) {
        std::fprintf(stderr, "kw_screenshot: the main window was never shown\n");
        return 1;
    }
    if (args.contains(QStringLiteral("--free-view"))) {
        form1.Button4Click();
        if (!QTest::qWaitForWindowExposed(form1.Form2.get())) {
            std::fprintf(stderr, "kw_screenshot: the free view was never shown\n");
            return 1;
        }
        QTest::qWait(1200); // the window manager's frame settles
        form1.Form2->Button1Click();
        QTest::qWait(200);
        return form1.Form2->grab().save(args.at(1), "PNG") ? 0 : 1;
    }
    if (!args.contains(QStringLiteral("--no-run")))
        form1.Button1Click();
    if (!submission.address.isEmpty()) {
        form1.Button3Click();
        form1.Edit_nick->setText(QStringLiteral("Kalle"));
        form1.Edit_mail->setText(QStringLiteral("kalle@example.de"));
        form1.SpeedButton2Click();
        if (!form1.Sending) {
            std::fprintf(stderr, "kw_screenshot: nothing was sent\n");
            return 1;
        }
        for (int i = 0; i < 600 && form1.Sending->Busy(); ++i)
            QTest::qWait(100);
        QTest::qWait(300);
        return form1.Sending->grab().save(args.at(1), "PNG") ? 0 : 1;
    }
    QTest::qWait(200);
    return form1.grab().save(args.at(1), "PNG") ? 0 : 1;
}
