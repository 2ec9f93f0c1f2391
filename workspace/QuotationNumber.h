#pragma once

#include <QString>

#include <optional>

// The quotation number typed into txtNo. Its text is parsed once, here; every
// statement binds the resulting 32-bit number, never the text.
class QuotationNumber
{
public:
    // An optional sign, digits (half- or full-width), commas between digits of
    // the whole part and one decimal point; blanks around it are ignored. A
    // fraction rounds to the nearest whole number, a half to the even one.
    // nullopt for an empty text, anything else, or a number outside the
    // 32-bit signed range (the window then shows the numeric-only message).
    static std::optional<qint32> parse(const QString& text);

    // What leaving txtNo with `text` does. `shown` is the number last
    // proposed or recalled: leaving the field with that number again must not
    // recall, or the unsaved lines on screen would be wiped.
    enum class Leave { Nothing, Refuse, Recall };
    static Leave onLeave(const QString& text, std::optional<qint32> shown);

    // The new text of txtNo for cmdBef and cmdNext, and whether to recall it.
    // nullopt: do nothing (empty text, not a number, or beyond the range).
    struct Step
    {
        QString text;
        bool recall = false;
        friend bool operator==(const Step&, const Step&) = default;
    };
    // The number minus 1; a number of 1 or less gives "1" without a recall.
    static std::optional<Step> previous(const QString& text);
    // The typed value plus 1, keeping a typed fraction ("12.5" gives "13.5").
    static std::optional<Step> next(const QString& text);
};
