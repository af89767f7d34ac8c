// Which commits reach the page: an unchanged render costs nothing, unless the user has edited a
// field since the last commit.
#include "shell/document.hpp"

#include <gtest/gtest.h>

namespace plinthora::shell {
namespace {

TEST(CommitFilter, SendsOnlyMarkupThatDiffersFromTheLastSent) {
    CommitFilter filter;
    const DocumentParts first{"<link>", "<p>1</p>"};
    EXPECT_TRUE(filter.admit(first));
    EXPECT_FALSE(filter.admit(first));
    EXPECT_FALSE(filter.admit(DocumentParts{"<link>", "<p>1</p>"}));
    EXPECT_TRUE(filter.admit(DocumentParts{"<link>", "<p>2</p>"}));
    EXPECT_TRUE(filter.admit(first));  // back to the old markup is a change too
    EXPECT_TRUE(filter.admit(DocumentParts{"<style>", "<p>1</p>"}));
}

TEST(CommitFilter, SendsTheSameMarkupOnceAfterTheUserEditedTheField) {
    CommitFilter filter;
    const DocumentParts parts{"", "<input value=\"3\">"};
    ASSERT_TRUE(filter.admit(parts));
    // The user typed a letter the state refused: the page shows it until the state is sent.
    filter.page_edited();
    EXPECT_TRUE(filter.admit(parts));
    EXPECT_FALSE(filter.admit(parts));
}

}  // namespace
}  // namespace plinthora::shell
