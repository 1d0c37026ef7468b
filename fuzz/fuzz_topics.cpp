// The topic quota document, read as both kinds of selection read it.
#include "assembly/topic_quotas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    parseTopics(bytes);
    (void)parseTopicQuotas(bytes);
    return 0;
}
