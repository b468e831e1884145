/*
 * Converts between BSON bytes and the JSON token tree, with the bson library handling the element
 * format. Reading recurses from ReadObject through ForEachElement to ReadElement, and a nested
 * document or array is a byte range of the input that gets the same length checks as the root.
 * Writing uses one DocumentWriter, whose root document, walk limit and text count serve the whole
 * recursion. Trees do not come back unchanged in every case: dates and 32-bit integers are written
 * as 64-bit integers.
 */
#include <bson/bson.h>

#include "core/Format.h"
#include "core/Text.h"
#include "core/json/internal/Limits.h"

namespace {

// Four bytes of length and the closing zero byte.
constexpr size_t kEmptyDocumentSize = 5;
/// Well below the sizes at which the library ends the process for lack of memory.
constexpr size_t kMaxDocumentSize = size_t{1} << 28;

[[noreturn]] void Malformed(std::string_view reason) {
    throw FormatError(text::Format("not a BSON document: {0}", reason));
}

Ref<JToken> ReadElement(const bson_iter_t& element, size_t depth);

// The result views the same bytes as the argument, so it must be copied before the document goes
// away.
std::string_view CheckedText(std::string_view text, std::string_view what) {
    if (!text::IsValidUtf8(text))
        Malformed(text::Format("{0} is not UTF-8", what));
    return text;
}

/// The iterator checks the length of each element against the bytes that are left.
template <class Visitor>
void ForEachElement(ByteView document, size_t depth, Visitor&& visit) {
    json::CheckDepth(depth);
    bson_iter_t element;
    if (document.size() < kEmptyDocumentSize || document.back() != 0 ||
        !bson_iter_init_from_data(&element, document.data(), document.size()))
        Malformed("a document's length is wrong");
    // Offset just past the length field. An empty document has no element to move it, and 4 == 5 -
    // 1 holds.
    uint32_t end = 4;
    while (bson_iter_next(&element)) {
        end = element.next_off;
        visit(element);
    }
    // The iterator stops in the same way at the end and at damage, so the position tells them
    // apart. A document with the 32-bit integer "a" takes 4 + 1 + 2 + 4 + 1 = 12 bytes; its
    // element ends at 11, where the closing zero must be.
    if (end != document.size() - 1)
        Malformed("an element is damaged or cut short");
}

Ref<JObject> ReadObject(ByteView document, size_t depth) {
    auto object = New<JObject>();
    ForEachElement(document, depth, [&](const bson_iter_t& element) {
        // Put replaces the value of a repeated key, so the last value wins and the first position
        // stays.
        object->Put(CheckedText(bson_iter_key(&element), "a key"), ReadElement(element, depth + 1));
    });
    return object;
}

Ref<JArray> ReadArray(ByteView document, size_t depth) {
    auto array = New<JArray>();
    // The keys of array elements are ignored; the order in the document decides the positions.
    ForEachElement(document, depth,
                   [&](const bson_iter_t& element) { array->Append(ReadElement(element, depth + 1)); });
    return array;
}

Ref<JToken> ReadElement(const bson_iter_t& element, size_t depth) {
    uint32_t length = 0;
    const uint8_t* data = nullptr;
    switch (bson_iter_type(&element)) {
    case BSON_TYPE_INT64:
        return New<JValue>(bson_iter_int64(&element));
    case BSON_TYPE_INT32:
        return New<JValue>(bson_iter_int32(&element));
    // Becomes a plain integer, the milliseconds since the Unix epoch, and nothing marks it as a
    // date afterwards.
    case BSON_TYPE_DATE_TIME:
        return New<JValue>(bson_iter_date_time(&element));
    case BSON_TYPE_DOUBLE:
        return New<JValue>(bson_iter_double(&element));
    case BSON_TYPE_BOOL:
        return New<JValue>(bson_iter_bool(&element));
    case BSON_TYPE_NULL:
    case BSON_TYPE_UNDEFINED:
        return New<JValue>();
    case BSON_TYPE_UTF8: {
        // The stored length bounds the text, because a BSON string may contain zero bytes.
        const char* characters = bson_iter_utf8(&element, &length);
        return New<JValue>(CheckedText({characters, length}, "a string"));
    }
    case BSON_TYPE_BINARY:
        // The subtype is not asked for, so bytes of any subtype are written back with the generic
        // one.
        bson_iter_binary(&element, nullptr, &length, &data);
        return New<JValue>(ByteView(data, length));
    case BSON_TYPE_DOCUMENT:
        bson_iter_document(&element, &length, &data);
        // The depth is passed on as it is, since the caller already added one for this element.
        return ReadObject({data, length}, depth);
    case BSON_TYPE_ARRAY:
        bson_iter_array(&element, &length, &data);
        return ReadArray({data, length}, depth);
    default:
        throw FormatError(text::Format("BSON elements of type {0} are not supported", int{bson_iter_type(&element)}));
    }
}

// Serves a single Write: the root is not reset, so a second call would append to the first result.
// Copying is disabled because the destructor frees the root's storage.
class DocumentWriter {
public:
    DocumentWriter() { bson_init(&m_root); }
    ~DocumentWriter() { bson_destroy(&m_root); }
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    Bytes Write(const JObject& object) {
        WriteElements(m_root, object, 0);
        // The data belongs to the root, so it is copied out before the destructor runs.
        const uint8_t* data = bson_get_data(&m_root);
        return {data, data + m_root.len};
    }

private:
    void WriteElements(bson_t& document, const JContainer& container, size_t depth) {
        m_limit.Enter(container, depth);
        const bool isObject = container.type() == JTokenType::Object;
        for (uint32_t index = 0; index < container.values().size(); ++index) {
            // Room for the ten digits of the largest 32-bit index and a terminator. The key may be
            // a view of this buffer, so the buffer has to live until the element is written.
            char digits[16];
            const std::string_view key = isObject ? MemberKey(container.ToObject(), index) : IndexKey(index, digits);
            WriteElement(document, key, *container.values()[index], depth + 1);
        }
    }

    // BSON stores an array as a document with the keys "0", "1", "2" and so on.
    static std::string_view IndexKey(uint32_t index, std::span<char> digits) {
        const char* key = nullptr;
        const size_t length = bson_uint32_to_string(index, &key, digits.data(), digits.size());
        return {key, length};
    }

    std::string_view MemberKey(const JObject& object, size_t index) {
        const std::string& key = object.keys()[index];
        // Keys end at their first zero byte in BSON, so one inside would cut the key short and
        // shift what follows.
        if (key.find('\0') != std::string::npos)
            throw FormatError("a BSON key cannot hold a zero byte");
        Spend(key.size());
        return key;
    }

    // Adds to a total over all member keys, strings and bytes, so two strings of 150 MiB fail at
    // the second. The check comes before the cast, and the limit of 2^28 keeps the result within
    // an int.
    int Spend(size_t size) {
        m_textSize += size;
        if (m_textSize > kMaxDocumentSize)
            throw FormatError("the BSON document would be larger than 256 MiB");
        return static_cast<int>(size);
    }

    void WriteElement(bson_t& document, std::string_view key, const JToken& token, size_t depth) {
        const int keyLength = static_cast<int>(key.size());
        bson_t child;
        if (token.type() == JTokenType::Object) {
            // Between begin and end the child writes into the parent's storage, so nothing may be
            // appended to the parent until the child is ended.
            bson_append_document_begin(&document, key.data(), keyLength, &child);
            WriteElements(child, token.ToObject(), depth);
            bson_append_document_end(&document, &child);
        } else if (token.type() == JTokenType::Array) {
            bson_append_array_begin(&document, key.data(), keyLength, &child);
            WriteElements(child, token.ToArray(), depth);
            bson_append_array_end(&document, &child);
        } else if (!WriteValue(document, key.data(), keyLength, static_cast<const JValue&>(token).value())) {
            throw FormatError("the BSON document is too large");
        }
    }

    // False means that the library could not append the value. Spend runs while the arguments are
    // evaluated, so text over the limit throws before the library sees it.
    bool WriteValue(bson_t& document, const char* key, int keyLength, const Variant& value) {
        switch (value.kind()) {
        case Variant::Kind::Bool:
            return bson_append_bool(&document, key, keyLength, value.ToBool());
        case Variant::Kind::Integer:
            return bson_append_int64(&document, key, keyLength, value.ToInteger());
        case Variant::Kind::Float:
        case Variant::Kind::Double:
            return bson_append_double(&document, key, keyLength, value.ToDouble());
        case Variant::Kind::String:
            return bson_append_utf8(&document, key, keyLength, value.ToText().data(), Spend(value.ToText().size()));
        case Variant::Kind::Bytes:
            return bson_append_binary(&document, key, keyLength, BSON_SUBTYPE_BINARY, value.As<ByteView>().data(),
                                      static_cast<uint32_t>(Spend(value.ToText().size())));
        // Nil ends up here; the JValue constructor refuses types and objects.
        default:
            return bson_append_null(&document, key, keyLength);
        }
    }

    bson_t m_root;
    json::WalkLimit m_limit;
    size_t m_textSize = 0;
};

} // namespace

Ref<JObject> JObject::FromBson(ByteView bytes) {
    if (bytes.size() < kEmptyDocumentSize)
        Malformed("it is too short");
    // The length is little-endian and counts itself and the closing zero: 05 01 00 00 gives 5 +
    // 256 = 261. The last byte is widened first because shifting 0x80 or more by 24 does not fit a
    // signed int.
    const uint32_t length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    if (length > bytes.size() || length > INT32_MAX)
        Malformed("its length exceeds the data");
    // Bytes after the document would be lost without a word.
    if (length < bytes.size())
        Malformed("its length is shorter than the data");
    return ReadObject(bytes.first(length), 0);
}

Bytes JObject::ToBson() const {
    return DocumentWriter().Write(*this);
}
