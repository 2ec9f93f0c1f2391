#pragma once

#include <QString>
#include <QTest>

// A box or dialog that no test step asked for fails the running test, naming it.
inline void failUnexpected(const QString& what)
{
    const QByteArray message = QStringLiteral("unexpected %1").arg(what).toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}
