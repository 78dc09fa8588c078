// The order in which the test one by one visits the processors: in turn, alternating
// between distant cores (0, n/2, 1, n/2 + 1, …: a load that jumps across the chip rather
// than to the neighbour that is still warm), or at random from a seed that is printed so
// that the order can be run again. Distant and random orders work on physical cores
// (package and core id): one thread visits every core's first SMT thread, then every
// core's second, so that two siblings never follow each other. With `siblings`, a slice is a
// physical core, all its SMT threads loaded at once, and every order runs over the cores.
#pragma once

#include "platform/linux/ProcessorTopology.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

enum class OrderKind { InTurn, Distant, Random };

struct ProcessorOrder {
    OrderKind kind = OrderKind::InTurn;
    std::uint32_t seed = 0; // random only
    bool siblings = false;  // a slice loads every SMT thread of its core

    bool operator==(const ProcessorOrder&) const = default;

    static QString Key(OrderKind kind);                         // "in_turn", "distant", "random"
    static std::optional<OrderKind> KindOf(const QString& key); // and back

    // The processors in this order (each once); `processors` in any order. With siblings,
    // each core's processors stand together, in rising order.
    std::vector<int> Arrange(const std::vector<LogicalProcessor>& processors) const;
    // The slices of an arranged (or resumed) order: how many of its processors, one run after
    // the other, each slice loads at once; without siblings, empty (one each).
    std::vector<std::size_t> Slices(const std::vector<int>& order,
                                    const std::vector<LogicalProcessor>& processors) const;

    // The order going on after `running` (the processors of the slice a crash cut short):
    // the one after the last of them first, round the end to the start; unchanged where
    // none is in it.
    static std::vector<int> ResumedAfter(std::vector<int> order, const std::vector<int>& running);

    // The physical cores of these processors, each its processors in rising order, the
    // cores in the order of their first processor.
    static std::vector<std::vector<int>> Cores(const std::vector<LogicalProcessor>& processors);
    // 0, h, 1, h + 1, … with h = n/2 rounded up: the distant order of n places.
    static std::vector<std::size_t> Distant(std::size_t n);
};

} // namespace kw
