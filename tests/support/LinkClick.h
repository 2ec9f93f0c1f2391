#pragma once

#include "tests/support/GuiFixture.h"
#include "tests/support/ScriptedPresenter.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

// A master window's 参照 clicked with the link set: the first check that
// fails shows its box (none when `title` is empty) and the busy panel
// `panel` never shows; when every check passes the panel shows "読込中です････"
// in `label`. Either way the panel is hidden afterwards.
inline void clickLinkChecked(QWidget* window, ScriptedPresenter& presenter, const char* panel, const char* label,
                             const QString& title, const QString& text)
{
    QStringList panelTexts;
    OnShow watcher(control<QWidget>(window, QString::fromUtf8(panel)),
                   [&] { panelTexts << control<QLabel>(window, QString::fromUtf8(label))->text(); });
    if (!title.isEmpty())
        presenter.expect(true);
    QTest::mouseClick(control<QAbstractButton>(window, QStringLiteral("cmdリンク参照")), Qt::LeftButton);
    QCOMPARE(presenter.shown().size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(presenter.last().title, title);
        QCOMPARE(presenter.last().text, text);
    }
    QCOMPARE(panelTexts, title.isEmpty() ? QStringList{QStringLiteral("読込中です････")} : QStringList{});
    QVERIFY(!control<QWidget>(window, QString::fromUtf8(panel))->isVisible());
}
