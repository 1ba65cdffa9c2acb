#include "spheres/SphereList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo {
namespace {

struct Node {
    char id;
    Node* next = nullptr;
    Node* prev = nullptr;
    explicit Node(char c) : id(c) {}
};

struct List {
    Node* head = nullptr;
    std::int32_t count = 0;
};

// The ids from head to tail, after checking that the links agree both ways
// and that the count is the length.
std::string contents(const List& list) {
    std::string ids;
    const Node* before = nullptr;
    for (const Node* n = list.head; n; n = n->next) {
        EXPECT_EQ(n->prev, before) << "at " << n->id;
        ids += n->id;
        before = n;
    }
    EXPECT_EQ(list.count, static_cast<std::int32_t>(ids.size()));
    return ids;
}

TEST(SphereList, MovesBetweenListsKeepLinksAndCounts) {
    // Three lists as the menu sphere and two groups hold them; each step is
    // a move a drag can make, with what every list holds afterwards.
    std::vector<Node> nodes;
    for (char c = 'a'; c <= 'f'; ++c)
        nodes.emplace_back(c);
    List lists[3];
    for (int i = 0; i < 6; ++i)
        appendToList(lists[i / 2].head, lists[i / 2].count, &nodes[i]);

    struct Step {
        const char* what;
        char node;  // a launcher moved alone, or 0 for a whole list merged
        int from, to;
        const char* after[3];
    } const steps[] = {
        {"head to another list", 'a', 0, 1, {"b", "cda", "ef"}},
        {"middle to its own list's end", 'd', 1, 1, {"b", "cad", "ef"}},
        {"tail to the first list", 'f', 2, 0, {"bf", "cad", "e"}},
        {"last one out empties a list", 'e', 2, 1, {"bf", "cade", ""}},
        {"empty list merged", 0, 2, 0, {"bf", "cade", ""}},
        {"whole list merged", 0, 1, 0, {"bfcade", "", ""}},
        {"into an empty list", 'c', 0, 2, {"bfade", "", "c"}},
        {"only element to its own list", 'c', 2, 2, {"bfade", "", "c"}},
    };
    for (const Step& s : steps) {
        List& from = lists[s.from];
        List& to = lists[s.to];
        if (s.node) {
            Node* n = &nodes[s.node - 'a'];
            unlinkFromList(from.head, from.count, n);
            appendToList(to.head, to.count, n);
        } else {
            appendChain(to.head, to.count, from.head, from.count);
            from.head = nullptr;
            from.count = 0;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(contents(lists[i]), s.after[i]) << s.what << ", list " << i;
    }
}

TEST(SphereList, DeleteListFreesFromTheTail) {
    static std::string order;
    struct Counted {
        char id;
        Counted* next = nullptr;
        Counted* prev = nullptr;
        explicit Counted(char c) : id(c) {}
        ~Counted() { order += id; }
    };
    Counted* head = nullptr;
    std::int32_t count = 0;
    for (char c : std::string("xyz"))
        appendToList(head, count, new Counted(c));
    deleteList(head);
    EXPECT_EQ(order, "zyx");
    EXPECT_EQ(head, nullptr);
}

}  // namespace
}  // namespace kelo
