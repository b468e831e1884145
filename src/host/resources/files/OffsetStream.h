#pragma once

#include "engine/io/Stream.h"

/// A view of a stream that hides its first bytes, so that a signed zip package can be opened past its signature.
class OffsetStream final : public Stream {
public:
    OffsetStream(const Ref<Stream>& ownerStream, int offset);

    PROPERTY Ref<Stream> ownerStream() const;
    PROPERTY bool CanRead() const override;
    PROPERTY bool CanSeek() const override;
    PROPERTY bool CanWrite() const override;
    PROPERTY int64_t Length() const override;
    PROPERTY int64_t Position() const override;
    PROPERTY void set_Position(int64_t value) override;

    Bytes Read(int count) override;
    void Write(ByteView bytes) override;
    void Flush() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Close() override;
    NATIVE_ONLY size_t ReadAt(int64_t position, std::span<uint8_t> buffer) override;

private:
    Ref<Stream> _ownerStream;
    int _offset = 0;
};
