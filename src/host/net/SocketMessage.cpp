/*
 * Grows a message's array before setting its count, so a refused size leaves the count unchanged.
 */
#include "host/net/SocketMessage.h"

#include "host/net/internal/FrameReader.h"

void SocketMessage::EnsureCount(int count) {
    net::GrowArray(data, count);
    this->count = count;
}
