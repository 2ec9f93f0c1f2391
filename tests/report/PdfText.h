#pragma once

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// What poppler reads back from a PDF: the words of each page with their boxes
// in points (1/72 inch, 20 twips), and the fonts with their embedding.
namespace PdfText {

struct Word
{
    QString text;
    QRectF box;
};

using Page = QVector<Word>;

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext splits Japanese text into words wherever the script changes;
// words that touch on one line are joined back into the phrase that was printed.
inline Page joined(const Page& words)
{
    Page phrases;
    for (const Word& w : words) {
        if (!phrases.isEmpty()) {
            Word& last = phrases.last();
            if (qAbs(last.box.top() - w.box.top()) < 0.5 && qAbs(w.box.left() - last.box.right()) < 0.5) {
                last.text += w.text;
                last.box = last.box.united(w.box);
                continue;
            }
        }
        phrases.append(w);
    }
    return phrases;
}

// pdftotext -bbox, one phrase per run of touching words; empty when the tool
// is missing or fails.
inline QVector<Page> pages(const QString& pdf)
{
    const QString xhtml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVector<Page> result;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            result.append(Page{});
        } else if (xml.name() == u"word" && !result.isEmpty()) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            result.last().append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    for (Page& page : result)
        page = joined(page);
    return result;
}

// The first phrase of the page that contains `text`, or nullptr.
inline const Word* find(const Page& page, const QString& text)
{
    for (const Word& w : page) {
        if (w.text.contains(text))
            return &w;
    }
    return nullptr;
}

struct Font
{
    QString name;
    bool embedded = false;
};

// pdffonts: the name and the "emb" column of every font the PDF uses.
inline QVector<Font> fonts(const QString& pdf)
{
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    QVector<Font> result;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // name type encoding emb sub uni object-number generation
        const QStringList cells = lines.at(i).split(u' ', Qt::SkipEmptyParts);
        if (cells.size() < 6)
            continue;
        result.append({cells.first(), cells.at(cells.size() - 5) == u"yes"});
    }
    return result;
}

} // namespace PdfText
