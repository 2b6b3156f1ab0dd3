// The reader's packets: cut at CR LF however the bytes arrive.
#include "payments/codbar/PacketSplitter.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace praxo::codbar;

namespace {

QStringList feed(const QList<QByteArray>& writes) {
    PacketSplitter splitter;
    QStringList packets;
    for (const QByteArray& w : writes)
        splitter.Feed(w, [&](QByteArrayView p) { packets << QString::fromLatin1(p.data(), p.size()); });
    return packets;
}

TEST(PacketSplitter, PacketsHoweverTheBytesArrive) {
    const QByteArray longRun(PacketSplitter::MaxPacket, '7');
    struct { QList<QByteArray> writes; QStringList packets; } cases[] = {
        {{"123\r\n"}, {"123"}},
        {{"12", "3\r", "\n45"}, {"123"}},                  // split across writes, CR and LF apart
        {{"111\r\n222\r\n"}, {"111", "222"}},              // two in one burst
        {{"  123\t\r\n"}, {"123"}},                        // trimmed
        {{"1\r2\r\n"}, {"1\r2"}},                          // a lone CR is part of the code
        {{"123"}, {}},                                      // no CR LF yet
        {{longRun, "\r\n", "9\r\n"}, {"9"}},               // 256 without CR LF dropped
        {{longRun.left(255) + "\r\n"}, {QString(longRun.left(255))}},
        {{longRun, "88", "\r\n"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(feed(c.writes), c.packets);
}

} // namespace
