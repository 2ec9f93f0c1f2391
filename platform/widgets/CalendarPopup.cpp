/*
 * Builds a popup frame around a QCalendarWidget whose own navigation bar is hidden and replaced by
 * two arrow buttons and a title label. updateTitle redraws the title when the shown month changes,
 * when the format changes and when the popup opens. popup() selects the date, sizes and places the
 * frame under the anchor, and gives the calendar the focus. A pick hides the frame before picked
 * is emitted, so a receiver already finds the popup closed.
 */
#include "platform/widgets/CalendarPopup.h"

#include "platform/text/JapaneseDate.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

CalendarPopup::CalendarPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup), m_calendar(new QCalendarWidget(this)), m_title(new QLabel(this)),
      m_titleFormat(QStringLiteral("yyyy年mm月"))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* previous = new QToolButton(this);
    previous->setObjectName(QStringLiteral("previousMonth"));
    previous->setArrowType(Qt::LeftArrow);
    previous->setAutoRaise(true);
    auto* next = new QToolButton(this);
    next->setObjectName(QStringLiteral("nextMonth"));
    next->setArrowType(Qt::RightArrow);
    next->setAutoRaise(true);
    m_title->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    bar->addWidget(previous);
    bar->addWidget(m_title, 1);
    bar->addWidget(next);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_calendar);

    m_calendar->setNavigationBarVisible(false);
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);

    connect(previous, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &CalendarPopup::updateTitle);
    // Enter and double click arrive as activated, a single mouse click as clicked. Each one hides
    // the popup before it emits picked.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& date) {
        hide();
        Q_EMIT picked(date);
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        hide();
        Q_EMIT picked(date);
    });
    updateTitle();
}

void CalendarPopup::setTitleFormat(const QString& format)
{
    m_titleFormat = format;
    updateTitle();
}

QString CalendarPopup::titleText() const
{
    return m_title->text();
}

void CalendarPopup::updateTitle()
{
    // Day 1 is valid in every shown month; only the year and month matter to the title.
    m_title->setText(JapaneseDate::format(QDate(m_calendar->yearShown(), m_calendar->monthShown(), 1),
                                          m_titleFormat));
}

void CalendarPopup::popup(const QRect& anchor, const QDate& date)
{
    // Takes the field's font each time it opens, so the popup matches a field whose font changed
    // after it was built.
    if (parentWidget())
        setFont(parentWidget()->font());
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    updateTitle();
    // adjustSize comes first, so that sizeHint reflects the current title and font before the
    // geometry is worked out.
    adjustSize();
    QRect geometry(anchor.bottomLeft() + QPoint(0, 1), sizeHint());
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect available = screen->availableGeometry();
        // With no room below, the popup goes above the anchor, its bottom one pixel over it.
        // Example: an anchor from y 1000 to 1020 and a popup 200 high would reach 1220, so its
        // bottom moves to 999 and its top to 800. Without a screen at the anchor's centre, the
        // position stays as it is.
        if (geometry.bottom() > available.bottom())
            geometry.moveBottom(anchor.top() - 1);
        if (geometry.right() > available.right())
            geometry.moveRight(available.right());
    }
    setGeometry(geometry);
    show();
    m_calendar->setFocus();
}
