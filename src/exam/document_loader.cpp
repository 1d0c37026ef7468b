#include "document_loader.h"

#include "session/page_links.h"
#include "session/zones.h"

DocumentLoader::DocumentLoader(DatabaseWorker &database, QObject *parent) : QObject(parent), database_(database)
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { fetchNext(); });
}

void DocumentLoader::start(TestRun *test, int row)
{
    ++generation_;
    test_ = test;
    focus_ = row;
    inFlight_ = false;
    failures_ = 0;
    partNames_.clear();
    retry_.stop();
    fetchNext();
}

void DocumentLoader::focus(int row)
{
    focus_ = row;
    // A question in view that is not here yet is worth an early retry.
    if (retry_.isActive() && test_ && row >= 0 && row < test_->count() && !test_->at(row).hasDocument()) {
        retry_.stop();
        fetchNext();
    }
}

bool DocumentLoader::complete() const
{
    return !test_ || nextMissing() < 0;
}

int DocumentLoader::nextMissing() const
{
    const int count = test_->count();
    // Outward from the question in view: it, the one after, the one before, and so on.
    for (int distance = 0; distance < count; ++distance)
        for (const int row : {focus_ + distance, focus_ - distance})
            if (row >= 0 && row < count && !test_->at(row).hasDocument())
                return row;
    return -1;
}

void DocumentLoader::fetchNext()
{
    if (!test_ || inFlight_)
        return;
    const int row = nextMissing();
    if (row < 0) {
        if (!partNames_.isEmpty())
            Q_EMIT partsNamed(std::exchange(partNames_, {}));
        return;
    }
    inFlight_ = true;
    const quint64 generation = generation_;
    database_.submit(
        this,
        [bank = test_->discipline().uid_bank, question = test_->at(row).id](MainConnection &c) -> Result<Fetched> {
            const Result<ResultSet> read =
                c.query(Statement::QuestionDocument,
                        {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("uid_vop"), question}});
            if (!read)
                return read.failure();
            // The zones are read here, off the window's thread.
            Fetched fetched{read->bytes(0, u"PDFStream"), {}};
            for (const QString &target : readLinkTargets(fetched.pdf)) {
                const QString name = zoneName(target);
                const ZoneKind kind = zoneKind(name);
                if (kind == ZoneKind::Media || kind == ZoneKind::Document)
                    fetched.partNames << name;
            }
            return fetched;
        },
        [this, generation, row](const Result<Fetched> &document) { fetched(generation, row, document); });
}

void DocumentLoader::fetched(quint64 generation, int row, const Result<Fetched> &document)
{
    if (generation != generation_ || !test_)
        return;
    inFlight_ = false;
    if (!document) {
        // The server is slow or gone: the test goes on with what is here, and this is tried again.
        ++failures_;
        retry_.start(retryDelayMs(failures_));
        return;
    }
    failures_ = 0;
    test_->keepDocument(row, document->pdf);
    for (const QString &name : document->partNames)
        if (!partNames_.contains(name))
            partNames_ << name;
    Q_EMIT arrived(row);
    fetchNext();
}
