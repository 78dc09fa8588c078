// kringelwert-sammler: the collector's command-line program. See CollectorCommand.
#include "collector/CollectorCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile in, out, err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);

    kw::CollectorContext context;
    context.in = &in;
    context.out = &out;
    context.err = &err;
    context.environment = QProcessEnvironment::systemEnvironment();
    context.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return kw::CollectorCommand::Run(QCoreApplication::arguments(), context);
}
