/*
 * Feeds platform::HideSecrets pairs of a raw text and the form that may be logged. Everything
 * except the secret values has to come through unchanged, spacing included.
 */
#include "host/platform/internal/SecretText.h"
#include "support/TestSupport.h"

namespace {

TEST(SecretText, LeavesOutSecretValuesAtAnyDepth) {
    // Key names match in part and in any case, as in inputPassword, Access_Token and tokens, while
    // a value that mentions a token stays. A hidden string keeps its quotes, a number or object
    // becomes bare ***, and an unterminated string gains a closing quote.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {R"({"merchant_id":"1","app_key":"0123abcd"})", R"({"merchant_id":"1","app_key":"***"})"},
        {R"({"user":{"inputPassword":"hunter2","name":"n"}})", R"({"user":{"inputPassword":"***","name":"n"}})"},
        {R"({"Access_Token": 12345, "x": 1})", R"({"Access_Token": ***, "x": 1})"},
        {R"({"refreshToken":{"a":[1,2]},"b":2})", R"({"refreshToken":***,"b":2})"},
        // A host message whose args hold JSON text.
        {R"({"function":"login","args":"{\"token\":\"abc\",\"id\":7}"})",
         R"({"function":"login","args":"{\"token\":\"***\",\"id\":7}"})"},
        // Text that is not JSON still loses its secrets.
        {R"(oops {"password":"p1" broken "app_key": "k)", R"(oops {"password":"***" broken "app_key": "***")"},
        {R"({"password":"with \"quote\" inside","ok":true})", R"({"password":"***","ok":true})"},
        {"plain text, no secrets", "plain text, no secrets"},
        {R"({"note":"the word token in a value","tokens":"x"})",
         R"({"note":"the word token in a value","tokens":"***"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::HideSecrets(c.text), c.logged) << c.text;
}

} // namespace
