#include "seat_state_builder.h"

#include <QRegularExpression>

namespace {

SeatPhase phaseOf(ExamState state)
{
    switch (state) {
    case ExamState::Disconnected:
        return SeatPhase::Disconnected;
    case ExamState::Connecting:
        return SeatPhase::Connecting;
    case ExamState::Connected:
        return SeatPhase::Connected;
    case ExamState::SignedIn:
        return SeatPhase::SignedIn;
    case ExamState::InTest:
        return SeatPhase::InTest;
    case ExamState::Saving:
        return SeatPhase::Saving;
    }
    return SeatPhase::Disconnected;
}

// The driver's code of its "code: message" line; never the message, which may name things.
QString driverCodeOf(const QString &line)
{
    static const QRegularExpression code(QStringLiteral("\\A([A-Za-z0-9]{1,16}):"));
    const auto m = code.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isSetAside(OutcomeCode code)
{
    return code == OutcomeCode::ResumeSetAside || code == OutcomeCode::ResultSetAside ||
           code == OutcomeCode::JournalUnreadableSetAside;
}

// The outcome, or one it rests on, from the database.
const Outcome *databaseFailureIn(const Outcome &o)
{
    const int n = int(o.code);
    if (n > int(OutcomeCode::DataFirst) && n < int(OutcomeCode::ConfigFirst))
        return &o;
    for (const Outcome &cause : o.causes)
        if (const Outcome *found = databaseFailureIn(cause))
            return found;
    return nullptr;
}

} // namespace

SeatStateBuilder::SeatStateBuilder(SeatId seat, QObject *parent) : QObject(parent)
{
    state_.seat = std::move(seat);
}

void SeatStateBuilder::changedNow()
{
    clockSentAt_ = state_.spentS;
    Q_EMIT changed(state_);
}

void SeatStateBuilder::tell(SeatEvent::Kind kind)
{
    SeatEvent e;
    e.kind = kind;
    e.at = QDateTime::currentDateTimeUtc();
    e.iks = state_.iks;
    e.discipline = state_.discipline;
    e.test = state_.test;
    Q_EMIT happened(e);
}

void SeatStateBuilder::setState(ExamState state)
{
    const SeatPhase phase = phaseOf(state);
    if (phase == state_.phase)
        return;
    if (phase == SeatPhase::Saving)
        tell(SeatEvent::Kind::Finish);
    // The server answered.
    if (phase == SeatPhase::Connected || phase == SeatPhase::SignedIn) {
        state_.serverUnreachable = false;
        state_.databaseFailure = 0;
        state_.driverCode.clear();
    }
    state_.phase = phase;
    changedNow();
}

void SeatStateBuilder::setStudent(const QString &name, const QString &iks)
{
    if (state_.studentName == name && state_.iks == iks)
        return;
    state_.studentName = iks.isEmpty() ? QString() : name;
    state_.iks = iks;
    changedNow();
}

void SeatStateBuilder::setTest(const QString &test, const QString &discipline, int total, int answered)
{
    state_.test = test;
    state_.discipline = discipline;
    state_.total = total;
    state_.answered = answered;
    tell(resuming_ ? SeatEvent::Kind::Resume : SeatEvent::Kind::Start);
    resuming_ = false;
    changedNow();
}

void SeatStateBuilder::setAnswered(int answered)
{
    if (state_.answered == answered)
        return;
    state_.answered = answered;
    changedNow();
}

void SeatStateBuilder::setClock(const ExamClock &clock)
{
    const int left = clock.limit > 0 ? std::max(0, clock.limit - clock.elapsed) : -1;
    const bool shape = clock.ticking != state_.ticking || (left < 0) != (state_.leftS < 0);
    state_.spentS = clock.elapsed;
    state_.leftS = left;
    state_.ticking = clock.ticking;
    if (shape || state_.spentS - clockSentAt_ >= kClockEveryS || state_.spentS < clockSentAt_)
        changedNow();
}

void SeatStateBuilder::testEnded(ExamEnd end)
{
    switch (end) {
    case ExamEnd::Stored:
        tell(SeatEvent::Kind::Stored);
        state_.serverUnreachable = false;
        break;
    case ExamEnd::Kept:
        tell(SeatEvent::Kind::Kept);
        state_.serverUnreachable = true;
        break;
    case ExamEnd::SetAside:
        state_.setAside = true;
        break;
    }
    state_.test.clear();
    state_.discipline.clear();
    state_.total = state_.answered = state_.spentS = 0;
    state_.leftS = -1;
    state_.ticking = false;
    state_.resumedAfterS = -1;
    changedNow();
}

void SeatStateBuilder::setKept(int count, const QDateTime &since)
{
    state_.kept = std::max(0, count);
    state_.keptSince = count > 0 ? since.toUTC() : QDateTime();
    changedNow();
}

void SeatStateBuilder::setJournalCommit(const QDateTime &at)
{
    state_.journalAt = at.toUTC();
    changedNow();
}

void SeatStateBuilder::takeOutcome(const Outcome &o)
{
    if (o.code == OutcomeCode::ExamResumed) {
        state_.resumedAfterS = o.args.value(1).toInt();
        resuming_ = true;
    } else if (o.code == OutcomeCode::ExamResumedTimeUp) {
        state_.resumedAfterS = 0;
        resuming_ = true;
    }
    if (isSetAside(o.code))
        state_.setAside = true;
    if (o.serverUnavailable)
        state_.serverUnreachable = true;
    if (const Outcome *database = databaseFailureIn(o)) {
        state_.databaseFailure = int(database->code);
        state_.driverCode = driverCodeOf(database->driverLine);
        if (database->code == OutcomeCode::ServerUnreachable || database->code == OutcomeCode::ServerNoAnswer)
            state_.serverUnreachable = true;
    }
    changedNow();
}
