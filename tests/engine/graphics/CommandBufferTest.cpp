/*
 * Runs command buffers through a render context and reads the order of execution from a string to
 * which the commands add letters. The tests cover a buffer changed while it runs, a buffer run
 * from inside another, and the reuse of released buffers and temporary textures. Buffers come from
 * a pool, so each test gives back what it took.
 */
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderContext.h"
#include "support/TestSupport.h"

namespace {

/// Records a letter when it runs.
void Note(CommandBuffer& buffer, std::string& log, char letter) {
    // The log is held by reference and the letter by value, so the string must outlive the last
    // run of the buffer.
    buffer.Invoke([&log, letter] { log += letter; });
}

} // namespace

TEST(CommandBuffers, ARunFinishesTheCommandsItBeganWithWhenACommandRefillsItsBuffer) {
    const Ref<CommandBuffer> buffer = CommandBuffer::Get("refill");
    std::string log;
    Note(*buffer, log, 'a');
    buffer->Invoke([&] {
        log += 'b';
        // This removes the very command that is running, and the next line still uses its
        // captures. The run therefore has to keep its commands alive until it ends.
        buffer->Clear();
        Note(*buffer, log, 'x');
    });
    Note(*buffer, log, 'c');
    const Ref<RenderContext> context = New<RenderContext>();
    context->ExecuteCommandBuffer(*buffer);
    EXPECT_EQ(log, "abc");
    // The buffer now holds just the 'x' recorded during the first run, so one letter is added.
    context->ExecuteCommandBuffer(*buffer);
    EXPECT_EQ(log, "abcx");
    CommandBuffer::Release(*buffer);
}

TEST(CommandBuffers, ABufferRunsInsideACommandOfAnotherAndEachKeepsItsOrder) {
    const Ref<CommandBuffer> outer = CommandBuffer::Get("outer");
    const Ref<CommandBuffer> inner = CommandBuffer::Get("inner");
    std::string log;
    const Ref<RenderContext> context = New<RenderContext>();
    Note(*inner, log, '1');
    Note(*inner, log, '2');
    Note(*outer, log, 'a');
    outer->Invoke([&] { context->ExecuteCommandBuffer(*inner); });
    Note(*outer, log, 'b');
    context->ExecuteCommandBuffer(*outer);
    // Running a buffer does not use up its commands, so the second run repeats "a12b" in full.
    context->ExecuteCommandBuffer(*outer);
    EXPECT_EQ(log, "a12ba12b");
    CommandBuffer::Release(*outer);
    CommandBuffer::Release(*inner);
}

TEST(CommandBuffers, AReleasedBufferComesBackEmptyUnderItsNewName) {
    const Ref<CommandBuffer> first = CommandBuffer::Get("a name longer than the short-string storage");
    std::string log;
    Note(*first, log, 'a');
    CommandBuffer::Release(*first);
    const Ref<CommandBuffer> again = CommandBuffer::Get("again");
    // The first reference is still held, so an equal address means the same object and not new
    // memory in the old place.
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(again->name, "again");
    EXPECT_EQ(again->commandCount(), 0);
    CommandBuffer::Release(*again);
}

TEST(CommandBuffers, AReleasedTemporaryNoLongerAnswersToItsNameWhenTheNextOneTakesItsTexture) {
    const Ref<RenderContext> context = New<RenderContext>();
    const RenderTextureDescriptor descriptor(16, 16);
    const int first = Shader::PropertyToID("_ReleasedFirst");
    const int second = Shader::PropertyToID("_ReleasedSecond");
    context->RequestTemporary(first, descriptor, FilterMode::Point);
    const Ref<Texture> taken = Shader::GetGlobalTexture(first);
    ASSERT_TRUE(taken);
    context->ReleaseTemporary(first);
    // The same size and filter let the released texture serve again. Had the first name stayed
    // bound, two names would now answer with one texture.
    context->RequestTemporary(second, descriptor, FilterMode::Point);
    EXPECT_EQ(Shader::GetGlobalTexture(second).get(), taken.get());
    EXPECT_FALSE(Shader::GetGlobalTexture(first));
    context->ReleaseTemporaries();
    EXPECT_FALSE(Shader::GetGlobalTexture(second));
}
