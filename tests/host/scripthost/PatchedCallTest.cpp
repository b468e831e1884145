#include "host/ui/widgets/CenterAAPolygonMesh.h"
#include "lua/LuaEnv.h"
#include "support/TestSupport.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Called from native code outside any script, a patch runs with the handler that the environment keeps at the base
// of its stack rather than one pushed for the call.
TEST(PatchedCall, FromNativeCodeRaisesWithItsTraceback) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    env->DoString("CS.Patch(CS.CenterAAPolygonMesh, 'GetLength', function(x, y)\n"
                  "    if x < 0 then error('negative') end\n"
                  "    if x == 0 then return {} end\n"
                  "    return x + y\n"
                  "end)",
                  "patch");
    EXPECT_EQ(CenterAAPolygonMesh::GetLength(1, 2), 3);
    EXPECT_THAT([] { CenterAAPolygonMesh::GetLength(-1, 0); },
                ThrowsMessage<ScriptError>(AllOf(HasSubstr("patch:2: negative"), HasSubstr("stack traceback:"))));
    EXPECT_THAT([] { CenterAAPolygonMesh::GetLength(0, 0); },
                ThrowsMessage<CastError>(
                    HasSubstr("the result of the patch of CenterAAPolygonMesh.GetLength: number expected")));
    EXPECT_EQ(CenterAAPolygonMesh::GetLength(1, 2), 3);
    env->DoString("CS.Patch(CS.CenterAAPolygonMesh, 'GetLength', nil)");
    EXPECT_EQ(CenterAAPolygonMesh::GetLength(3, 4), 5);
}

TEST(PatchedCall, ThatDisposesItsEnvironmentReturnsAndEndsThePatch) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    env->Global()->Set("env", env);
    env->DoString("CS.Patch(CS.CenterAAPolygonMesh, 'GetLength', function(x, y) env:Dispose() return 7 end)");
    EXPECT_EQ(CenterAAPolygonMesh::GetLength(3, 4), 7);
    EXPECT_EQ(CenterAAPolygonMesh::GetLength(3, 4), 5);
    EXPECT_THROW(env->DoString(""), StateError);
}

} // namespace
