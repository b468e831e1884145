/*
 * Compares receiving large frames through `TcpClient` with blocking reads from a plain socket. A
 * server thread on the loopback interface sends the same frames to every connection, and each run
 * of either side opens one connection and reads all of them. The client's callback counts messages
 * while the bench runs engine frames, and the last frame of both sides is compared at the end.
 */
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <thread>

#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "host/net/NetworkManager.h"
#include "host/net/TcpClient.h"

namespace {

using asio::ip::tcp;

constexpr int kHeadLength = 8;
// The header is counted in, so a whole frame is exactly 1,048,576 bytes.
constexpr int kBodyLength = (1 << 20) - kHeadLength;
constexpr int kFrames = 48;

/// Accepts one connection at a time, sends it `kFrames` frames of 1 MB, header included, and waits for its close.
class FrameServer {
public:
    // Port 0 lets the system pick a free port, which `port` then reads back.
    FrameServer() : m_acceptor(m_context, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        Bytes frame(kHeadLength + kBodyLength, 'b');
        // Writes the body length into bytes 4 to 7, highest byte first: 1,048,568 becomes 00 0F FF
        // F8.
        for (int index = 0; index < 4; ++index)
            frame[4 + index] = static_cast<uint8_t>(static_cast<uint32_t>(kBodyLength) >> (24 - 8 * index));
        m_thread = std::thread([this, frame] {
            for (;;) {
                tcp::socket peer(m_context);
                asio::error_code error;
                m_acceptor.accept(peer, error);
                if (error || m_stopping)
                    return;
                for (int index = 0; index < kFrames && !error; ++index)
                    asio::write(peer, asio::buffer(frame), error);
                // A close drops what the client has not delivered yet, so the client closes first.
                uint8_t byte = 0;
                // Blocks until the peer closes, since neither client sends anything.
                asio::read(peer, asio::buffer(&byte, 1), error);
            }
        });
    }

    // The flag must be set before the connection that wakes the blocked `accept`; the thread then
    // sees it and returns, and the join can finish.
    ~FrameServer() {
        m_stopping = true;
        asio::io_context context;
        tcp::socket wake(context);
        asio::error_code ignored;
        wake.connect(m_acceptor.local_endpoint(), ignored);
        m_thread.join();
    }

    int port() const { return m_acceptor.local_endpoint().port(); }

private:
    asio::io_context m_context;
    tcp::acceptor m_acceptor;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace

BENCH(TcpFrames) {
    const FrameServer server;
    const auto hub = New<SceneObject>("hub")->AddComponent<NetworkManager>();
    int received = 0;
    bool wholeFrames = true;
    Bytes lastFrame;
    const auto client = New<TcpClient>("bench", kHeadLength, 4, [&](const Ref<SocketMessage>& message) {
        if (message->type == static_cast<int>(SocketMessageType::Receive)) {
            wholeFrames &= message->count == kHeadLength + kBodyLength;
            // Only the last frame is copied, which keeps the cost of the other copies out of the
            // timing.
            if (++received == kFrames)
                lastFrame.assign(message->data.begin(), message->data.begin() + message->count);
        }
    });
    Bytes frame(kHeadLength + kBodyLength);
    int32_t floorLength = 0;
    bench::Compare(
        "receive 1 MB frames", 1.5,
        [&] {
            // Every run makes a new connection and so counts from zero.
            received = 0;
            client->BeginConnect("127.0.0.1", server.port(), 10);
            while (received < kFrames)
                frame::Run(0.0);
            client->Close();
        },
        [&] {
            asio::io_context context;
            tcp::socket socket(context);
            socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<uint16_t>(server.port())));
            for (int index = 0; index < kFrames; ++index) {
                asio::read(socket, asio::buffer(frame.data(), kHeadLength));
                floorLength = static_cast<int32_t>(uint32_t{frame[4]} << 24 | uint32_t{frame[5]} << 16 |
                                                   uint32_t{frame[6]} << 8 | uint32_t{frame[7]});
                // The body lands behind its header, so `frame` holds a complete frame for the
                // comparison below.
                asio::read(socket, asio::buffer(frame.data() + kHeadLength, static_cast<size_t>(floorLength)));
            }
        },
        7);
    bench::Check(wholeFrames && floorLength == kBodyLength, "every frame arrived whole on both sides");
    bench::Check(lastFrame == frame, "both sides received the same bytes");
}
