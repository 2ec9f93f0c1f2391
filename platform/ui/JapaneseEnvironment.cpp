/*
 * Sets the default locale to Japanese in Japan, loads Qt's Japanese translation when it is
 * present, and registers kFaces' Windows face names as substitutes for IPA fonts; windowsFaceNames
 * lists those names in table order.
 */
#include "platform/ui/JapaneseEnvironment.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const std::pair<const char16_t*, const char16_t*> kFaces[] = {
    {u"ＭＳ 明朝", u"IPAMincho"},     {u"ＭＳ Ｐ明朝", u"IPAPMincho"},   {u"ＭＳ ゴシック", u"IPAGothic"},
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"}, {u"ＭＳゴシック", u"IPAGothic"},
};

} // namespace

QStringList windowsFaceNames()
{
    QStringList names;
    for (const auto& face : kFaces)
        names << QString::fromUtf16(face.first);
    return names;
}

void installJapaneseEnvironment(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    // Parented to the app, which owns and deletes it; a missing translation file only logs a
    // warning.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese translations (qtbase_ja) were not found");

    for (const auto& [windows, ipa] : kFaces)
        QFont::insertSubstitution(QString::fromUtf16(windows), QString::fromUtf16(ipa));
}
