#include "host/resources/files/OffsetStream.h"

namespace {

int64_t CheckedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw RangeError("the stream position overflows");
    return sum;
}

} // namespace

OffsetStream::OffsetStream(const Ref<Stream>& ownerStream, int offset) {
    if (!ownerStream)
        throw ArgumentError("owner stream is null");
    _ownerStream = ownerStream;
    _offset = offset;
    _ownerStream->Seek(offset, SeekOrigin::Begin);
}

Ref<Stream> OffsetStream::ownerStream() const {
    return _ownerStream;
}

bool OffsetStream::CanRead() const {
    return _ownerStream->CanRead();
}

bool OffsetStream::CanSeek() const {
    return _ownerStream->CanSeek();
}

bool OffsetStream::CanWrite() const {
    return _ownerStream->CanWrite();
}

int64_t OffsetStream::Length() const {
    return CheckedSum(_ownerStream->Length(), -int64_t{_offset});
}

int64_t OffsetStream::Position() const {
    return CheckedSum(_ownerStream->Position(), -int64_t{_offset});
}

void OffsetStream::set_Position(int64_t value) {
    _ownerStream->set_Position(CheckedSum(value, _offset));
}

Bytes OffsetStream::Read(int count) {
    return _ownerStream->Read(count);
}

void OffsetStream::Write(ByteView bytes) {
    _ownerStream->Write(bytes);
}

void OffsetStream::Flush() {
    _ownerStream->Flush();
}

int64_t OffsetStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t ownerOffset = origin == SeekOrigin::Begin ? CheckedSum(offset, _offset) : offset;
    return CheckedSum(_ownerStream->Seek(ownerOffset, origin), -int64_t{_offset});
}

void OffsetStream::SetLength(int64_t value) {
    _ownerStream->SetLength(CheckedSum(value, _offset));
}

void OffsetStream::Close() {
    _ownerStream->Close();
}

size_t OffsetStream::ReadAt(int64_t position, std::span<uint8_t> buffer) {
    return _ownerStream->ReadAt(CheckedSum(position, _offset), buffer);
}
