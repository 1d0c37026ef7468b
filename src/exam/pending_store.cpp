#include "pending_store.h"

#include "journal_keeper.h"
#include "records/client_log.h"

#include <QJsonDocument>
#include <QJsonObject>

QString pendingSummaryRecord(const PreparedResult &result, bool timeUp)
{
    const Score &s = result.score;
    const QJsonObject o{{QStringLiteral("discipline"), result.discipline},
                        {QStringLiteral("countByPoints"), result.countByPoints},
                        {QStringLiteral("countByQuestions"), result.countByQuestions},
                        {QStringLiteral("timeUp"), timeUp},
                        {QStringLiteral("kv"), s.kv},
                        {QStringLiteral("kpHundredths"), s.kpHundredths},
                        {QStringLiteral("sb"), s.sb},
                        {QStringLiteral("nbHundredths"), s.nbHundredths},
                        {QStringLiteral("procentVop"), s.procentVop},
                        {QStringLiteral("procentBall"), s.procentBall}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::pair<PreparedResult, bool> preparedFromPending(const PendingResult &pending)
{
    const QJsonObject o = QJsonDocument::fromJson(pending.summary.toUtf8()).object();
    PreparedResult result;
    result.insert = pending.insert;
    result.discipline = o.value(QStringLiteral("discipline")).toString(pending.discipline);
    result.countByPoints = o.value(QStringLiteral("countByPoints")).toBool();
    result.countByQuestions = o.value(QStringLiteral("countByQuestions")).toBool();
    Score &s = result.score;
    s.kv = o.value(QStringLiteral("kv")).toInt();
    s.kpHundredths = o.value(QStringLiteral("kpHundredths")).toInteger();
    s.sb = o.value(QStringLiteral("sb")).toInteger();
    s.nbHundredths = o.value(QStringLiteral("nbHundredths")).toInteger();
    s.procentVop = o.value(QStringLiteral("procentVop")).toDouble();
    s.procentBall = o.value(QStringLiteral("procentBall")).toDouble();
    return {std::move(result), o.value(QStringLiteral("timeUp")).toBool()};
}

PendingStore::PendingStore(DatabaseWorker &database, JournalKeeper &journal, QObject *parent)
    : QObject(parent), database_(database), journal_(journal)
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { storeAll(); });
}

void PendingStore::storeAll()
{
    if (inFlight_)
        return;
    retry_.stop();
    queue_ = journal_.pending();
    waiting_ = !queue_.empty();
    if (waiting_)
        qCInfo(logSave) << "results kept on this workstation to store:" << queue_.size();
    tryNext();
}

void PendingStore::tryNext()
{
    if (queue_.empty()) {
        waiting_ = inFlight_ = false;
        // Whatever was refused waits for the next round.
        if (!journal_.pending().empty())
            retryLater();
        return;
    }
    inFlight_ = true;
    PendingResult next = queue_.front();
    queue_.erase(queue_.begin());
    database_.submit(
        this, [prepared = preparedFromPending(next).first](MainConnection &c) { return storeFinalResult(c, prepared); },
        [this, next](const SaveOutcome &outcome) { answered(next, outcome); });
}

void PendingStore::answered(const PendingResult &result, const SaveOutcome &outcome)
{
    inFlight_ = false;
    if (outcome.status == SaveStatus::AlreadyStored) {
        qCWarning(logSave).noquote()
            << QStringLiteral("kept result not stored, the database holding another result of the discipline; set "
                              "aside for the operator: IKS %1, discipline «%2»")
                   .arg(result.iks, result.discipline);
        failures_ = 0;
        journal_.setAsidePending(result.uidStud, result.uidBank, Outcome(OutcomeCode::SecondResult));
        Q_EMIT setAside(result);
        tryNext();
        return;
    }
    if (outcome.ended()) {
        qCInfo(logSave).noquote() << QStringLiteral("kept result in the database: IKS %1, discipline «%2»")
                                         .arg(result.iks, result.discipline);
        failures_ = 0;
        journal_.dropPending(result.uidStud, result.uidBank);
        Q_EMIT stored(result, outcome);
        tryNext();
        return;
    }
    if (!outcome.serverUnavailable) {
        const QString key = result.uidStud + result.uidBank;
        if (!refusedShown_.contains(key)) {
            refusedShown_ << key;
            Q_EMIT refused(result, outcome.message);
        }
        tryNext();
        return;
    }
    // The server is still out of reach: the others would fare no better now.
    queue_.clear();
    waiting_ = true;
    retryLater();
}

void PendingStore::retryLater()
{
    ++failures_;
    retry_.start(retryDelayMs(failures_));
}
