// The substitute host reads its catalogue once and again only when the file
// changes: every getUser checks the file, a steady one is not read again, an
// edited one is loaded at the next request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostFixture.h"

namespace {

std::string catalogue(int questions) {
    std::string xml = "<catalogue>\n";
    for (int i = 1; i <= questions; ++i)
        xml += "  <question id=\"" + std::to_string(i) + "\" type=\"text\" text=\"Q" + std::to_string(i) +
               "\" answer=\"A\"/>\n";
    return xml + "</catalogue>\n";
}

size_t loadedLines(const harness::Harness& h) {
    size_t n = 0;
    for (const std::string& line : h.logLines())
        if (line.find("loaded:") != std::string::npos) ++n;
    return n;
}

TEST_F(HostTest, TheCatalogueIsReadOnceAndAgainOnlyWhenTheFileChanges) {
    temp.write("catalogue.xml", catalogue(2));
    auto o = options();
    o.cataloguePath = temp.path("catalogue.xml");
    start(o);
    EXPECT_EQ(askUser().totalIcons, 2);
    for (int i = 0; i < 20; ++i) askUser();
    EXPECT_EQ(loadedLines(h), 1u) << "an unchanged catalogue is not loaded again";

    temp.write("catalogue.xml", catalogue(3));
    EXPECT_EQ(askUser().totalIcons, 3) << "the edited file is loaded at the next request";
    EXPECT_EQ(loadedLines(h), 2u);
}

}  // namespace
