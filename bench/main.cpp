#include "core/WorkFile.h"
#include "schema/ShippedDatabases.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Benchmarks run offscreen in one application object, like the tests.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A work file that a session left holding its lists is made afresh, as the program's start does.
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
