/*
 * Runs the postal dictionary converter, and the script that calls it, as separate processes
 * against a small fixture package, then reads the dictionary they write through PostalDictionary
 * and PostalQuery. The tool and source paths come from compile-time macros. Each test works in a
 * QTemporaryDir and checks for leftover files by listing the folder, hidden files included.
 * Failures are checked by exit code, by a reason in standard error and by finding no new output
 * file.
 */
#include "postal/PostalDictionary.h"
#include "postal/PostalQuery.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPackage = QStringLiteral(OVRELTA_TEST_SOURCE_DIR "/fixtures/postal");
// The entries expected, in the order the query returns them and as entriesOf formats them: code,
// address and business name, the last empty in the first three.
const QStringList kFixtureRows = {"0040000:北海道札幌市厚別区:", "0040000:北海道札幌市清田区:",
                                  "1000005:東京都千代田区丸の内:",
                                  "1008111:東京都千代田区千代田１－１:宮内庁"};

struct Run
{
    // Stays -1 when the process could not finish normally, so a crash or a failed start shows up
    // as a wrong exit code.
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // waitForFinished(-1) blocks with no time limit until the process ends.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Every entry of a dictionary as "code:address:business", or the reason it cannot be read.
QStringList entriesOf(const QString& path)
{
    const QString connection = QStringLiteral("tst_postalconverter");
    // Each call reuses this fixed connection name; closing it at the end lets the next call open
    // it again.
    const DbResult opened = PostalDictionary::openReadOnly(connection, path);
    if (!opened)
        return {QStringLiteral("cannot open: ") + opened.engineText};
    QStringList out;
    // Empty criteria make find return every row.
    const PostalRows rows = PostalQuery(Database(connection, QStringLiteral("main"))).find({}, {});
    for (const PostalRow& row : rows.rows)
        out << row.郵便番号 + QLatin1Char(':') + row.住所 + QLatin1Char(':') + row.事業所名;
    DbConnection::close(connection);
    return out;
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file fails the comparison.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    // Parent folders are made first; the result is true only when the whole content was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The dictionary converter and the script around it, on a tiny package of the
// published shape: the package itself is never fetched here.
class TestPostalConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsPackage();
    void leavesExistingDictionaryAlone();
    void malformedPackageLeavesNoFile_data();
    void malformedPackageLeavesNoFile();
    void scriptBuildsOnceFromLocalPackage();
    void scriptWithoutPackageWarnsAndSucceeds();
};

void TestPostalConverter::convertsPackage()
{
    QTemporaryDir dir;
    const QString dictionary = dir.filePath(QStringLiteral("data/yubin2000.mdb"));
    // The tool takes the json folder and the output path, and it creates the missing data folder.
    const Run r = run(QStringLiteral(OVRELTA_POSTAL_TOOL), {kPackage + "/json", dictionary});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("(4 entries)")), qPrintable(r.out));
    QCOMPARE(entriesOf(dictionary), kFixtureRows);
    // Only the dictionary remains in the folder, with no working files left behind.
    QCOMPARE(filesIn(dir.filePath(QStringLiteral("data"))), QStringList{"yubin2000.mdb"});
}

void TestPostalConverter::leavesExistingDictionaryAlone()
{
    QTemporaryDir dir;
    const QString dictionary = dir.filePath(QStringLiteral("yubin2000.mdb"));
    QVERIFY(writeFile(dictionary, "a user's own file"));
    const Run r = run(QStringLiteral(OVRELTA_POSTAL_TOOL), {kPackage + "/json", dictionary});
    // An existing file makes the tool fail with exit code 1, name the path on standard error and
    // leave the file's bytes as they were.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(dictionary));
    QCOMPARE(contentOf(dictionary), QByteArray("a user's own file"));
    QCOMPARE(filesIn(dir.path()), QStringList{"yubin2000.mdb"});
}

void TestPostalConverter::malformedPackageLeavesNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray good = R"(["_1000005","東京都","千代田区","丸の内","","","","",""])";
    // Each row gives a file to write into the json folder after the good 004.json (the no postal
    // codes row overwrites that file), plus text that must appear in standard error; the no json
    // files row removes the good file instead.
    QTest::newRow("not a call") << "100.json" << QByteArray("[" + good + "]") << "not a JSONP call";
    QTest::newRow("broken JSON") << "100.json" << QByteArray("cb([" + good + ",\"x]);") << "100.json";
    QTest::newRow("object, not array") << "100.json" << QByteArray("cb({});") << "not an array";
    QTest::newRow("row of numbers") << "100.json" << QByteArray("cb([" + good + R"(,["_1000006",1,2,3,4,5]]);)") << "row 2";
    QTest::newRow("short row") << "100.json" << QByteArray("cb([" + good + R"(,["_1000006","東京都"]]);)") << "row 2";
    // This code field lacks the leading underscore that the good row's code has.
    QTest::newRow("row without code") << "100.json" << QByteArray("cb([" + good + R"(,["1000006","","","","",""]]);)") << "row 2";
    QTest::newRow("no postal codes") << "004.json" << QByteArray(R"(cb([["_004","","","","",""]]);)") << "no postal codes";
    QTest::newRow("no json files") << "" << QByteArray() << "no NNN.json files";
}

void TestPostalConverter::malformedPackageLeavesNoFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // A good file comes first: a later fault must undo what was already written.
    QVERIFY(writeFile(dir.filePath("json/004.json"), contentOf(kPackage + "/json/004.json")));
    if (file.isEmpty())
        QVERIFY(QFile::remove(dir.filePath("json/004.json")));
    else
        QVERIFY(writeFile(dir.filePath("json/" + file), content));
    QDir().mkpath(dir.filePath("out"));
    // The output folder exists and is empty before the run, and it must still be empty after it.
    const Run r = run(QStringLiteral(OVRELTA_POSTAL_TOOL), {dir.filePath("json"), dir.filePath("out/yubin2000.mdb")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QCOMPARE(filesIn(dir.filePath("out")), QStringList{});
}

void TestPostalConverter::scriptBuildsOnceFromLocalPackage()
{
    QTemporaryDir build;
    QVERIFY(QDir().mkpath(build.filePath("bin")));
    // The script finds the tool under this name in the build's bin folder.
    QVERIFY(QFile::link(QStringLiteral(OVRELTA_POSTAL_TOOL), build.filePath("bin/ovrelta_postal_dictionary")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The environment variable tells the script where the package is; the dictionary goes to
    // bin/data.
    env.insert(QStringLiteral("OVRELTA_YUBIN_PACKAGE"), kPackage);
    const QString script = QStringLiteral(OVRELTA_SOURCE_DIR "/scripts/postal-dictionary");
    const QString dictionary = build.filePath("bin/data/yubin2000.mdb");

    Run r = run(script, {build.path()}, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(entriesOf(dictionary), kFixtureRows);

    // A second run, even from another package, leaves the dictionary as it is.
    const QByteArray built = contentOf(dictionary);
    // Pointing the variable at a folder that does not exist shows that the second run does not
    // need the package once a dictionary is present.
    env.insert(QStringLiteral("OVRELTA_YUBIN_PACKAGE"), build.filePath("nowhere"));
    r = run(script, {build.path()}, env);
    QCOMPARE(r.exitCode, 0);
    // The second run prints nothing on standard error.
    QCOMPARE(r.err, QString());
    QCOMPARE(contentOf(dictionary), built);
}

void TestPostalConverter::scriptWithoutPackageWarnsAndSucceeds()
{
    QTemporaryDir build;
    QVERIFY(QDir().mkpath(build.filePath("bin")));
    QVERIFY(QFile::link(QStringLiteral(OVRELTA_POSTAL_TOOL), build.filePath("bin/ovrelta_postal_dictionary")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OVRELTA_YUBIN_PACKAGE"), build.filePath("nowhere"));
    const Run r = run(QStringLiteral(OVRELTA_SOURCE_DIR "/scripts/postal-dictionary"), {build.path()}, env);
    // A missing package is a warning, not a failure: the exit code is 0 and no dictionary is
    // written.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral("warning:")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(build.filePath("bin/data/yubin2000.mdb")));
}

QTEST_GUILESS_MAIN(TestPostalConverter)
#include "tst_postalconverter.moc"
