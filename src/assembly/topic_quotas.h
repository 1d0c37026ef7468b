#pragma once
// The topic quota document of a selection template (DetailViborka): one element per topic
// under the root, with the topic text and per-level quotas and bounds.

#include "records/result.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

struct TopicQuota
{
    QString topic;               // as written in the document
    std::array<int, 4> b{};      // questions of 1..4 points to draw from the topic
    std::array<int, 4> countb{}; // bounds of the repeat rule
};

// The entries in document order. Attribute names match ignoring case. For a draw: the quotas and
// bounds must be present, integers and not negative, and the document whole: a document without a
// root element, or one the XML reader cannot read to its end, is damaged (a failure for the
// operator either way). Bytes are decoded by the document's own declaration; text is read as it
// stands.
Result<std::vector<TopicQuota>> parseTopicQuotas(const QVariant &document);
// Only the topics, in document order; a damaged document has none.
std::vector<TopicQuota> parseTopics(const QVariant &document);

// Fails when the topics' quotas of a level add up to less than the template's target for it
// (targets: B1..B4), as no draw could then end.
Status requireTargetsWithinQuotas(const std::vector<TopicQuota> &entries, const std::array<int, 4> &targets);
