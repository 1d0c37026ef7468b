// The workstation login's rights: found from the client's statements, covering what they touch
// on SQL Server and nothing more.

#include "data/statement_rights.h"

#include <QRegularExpression>
#include <QTest>

#include <set>

namespace {

// The tables a SQL Server statement names in the client's schema.
std::set<QString> serverTables(const QString &sql)
{
    std::set<QString> out;
    static const QRegularExpression table(QStringLiteral(R"(\[Quorvanta\]\.\[?(\w+))"));
    for (const QRegularExpressionMatch &m : table.globalMatch(sql))
        out.insert(m.captured(1));
    return out;
}

bool namesColumn(const QString &sql, const QString &column)
{
    return sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column)),
                                           QRegularExpression::CaseInsensitiveOption));
}

} // namespace

class TestStatementRights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each statement of the client is granted every table it names on the server, and each
    // granted column is one some statement reading that table names (or all of them, by *).
    void everyStatementIsCoveredAndNothingMore()
    {
        const DatabaseRights granted = clientRights();
        std::set<QString> used;
        for (const StatementInfo &info : statementCatalogue()) {
            if (info.operatorOnly)
                continue;
            const QString sql = statementText(info.id, Dialect::MsSql);
            for (const QString &table : serverTables(sql)) {
                QVERIFY2(granted.count(table), qPrintable(info.name + u' ' + table));
                used.insert(table);
            }
        }
        for (const auto &[table, rights] : granted) {
            QVERIFY2(used.count(table), qPrintable(table)); // no table beyond what is named
            QVERIFY2(!rights.readColumns.isEmpty() || rights.insert, qPrintable(table));
            for (const QString &column : rights.readColumns) {
                bool named = false;
                for (const StatementInfo &info : statementCatalogue()) {
                    const QString sql = statementText(info.id, Dialect::MsSql);
                    if (!info.operatorOnly && serverTables(sql).count(table) &&
                        (namesColumn(sql, column) || sql.contains(u'*')))
                        named = true;
                }
                QVERIFY2(named, qPrintable(table + u'.' + column));
            }
        }
        // The only write is the result row.
        for (const auto &[table, rights] : granted)
            QCOMPARE(rights.insert, table == u"LocalTable_Res");
        // The keys are read: the client scores.
        QVERIFY(granted.at(QStringLiteral("LocalTable_DocumentPart")).readColumns.contains(u"PravOtv"));
    }

    void theScript_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("user");
        QTest::newRow("plain") << QStringLiteral("exam") << QStringLiteral("[exam]");
        QTest::newRow("brackets and quotes") << QStringLiteral("a]b'c") << QStringLiteral("[a]]b'c]");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a line break") << QStringLiteral("a\nGRANT CONTROL") << QString();
        QTest::newRow("too long") << QString(129, u'x') << QString();
    }

    void theScript()
    {
        QFETCH(QString, login);
        QFETCH(QString, user);
        const std::optional<QString> granted = grantsScript(login, clientRights());
        if (user.isEmpty()) {
            QVERIFY(!granted);
            return;
        }
        QVERIFY(granted);
        const QString script = *granted;
        QVERIFY(script.contains(QStringLiteral("IF USER_ID(N'%1') IS NULL CREATE USER %2 FOR LOGIN %2;")
                                    .arg(QString(login).replace(u'\'', QStringLiteral("''")), user)));
        QVERIFY(script.contains(QStringLiteral("GRANT INSERT ON [Quorvanta].[LocalTable_Res] TO %1;").arg(user)));
        const QStringList grants = script.split(u'\n').filter(QStringLiteral("GRANT"));
        QCOMPARE(grants.size(), int(clientRights().size()) + 1);
        for (const QString &line : grants)
            QVERIFY2(line.startsWith(u"GRANT SELECT ON [Quorvanta].[") ||
                         line.startsWith(u"GRANT INSERT ON [Quorvanta].["),
                     qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestStatementRights)
#include "tst_statement_rights.moc"
