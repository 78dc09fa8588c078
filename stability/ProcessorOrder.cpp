/*
 * Turns a list of logical processors into the sequence in which a test visits them, and cuts that
 * sequence into slices that are loaded together. Arrange groups the processors into physical
 * cores, permutes the core indices by kind, and flattens them again, core by core or SMT round by
 * round. Slices works from the finished sequence alone, so it also fits one that ResumedAfter has
 * rotated. Nothing is stored between calls: the same fields and the same processors give the same
 * order, which resuming a test relies on.
 */
#include "stability/ProcessorOrder.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

namespace kw {

QString ProcessorOrder::Key(OrderKind kind)
{
    switch (kind) {
    case OrderKind::InTurn:
        return QStringLiteral("in_turn");
    case OrderKind::Distant:
        return QStringLiteral("distant");
    case OrderKind::Random:
        return QStringLiteral("random");
    }
    return QString();
}

std::optional<OrderKind> ProcessorOrder::KindOf(const QString& key)
{
    // The texts stand only in Key, so the two directions cannot drift apart. A new kind has to be
    // added to this list as well, or its key is not recognised.
    for (const OrderKind kind : {OrderKind::InTurn, OrderKind::Distant, OrderKind::Random})
        if (Key(kind) == key)
            return kind;
    return std::nullopt;
}

std::vector<std::vector<int>> ProcessorOrder::Cores(const std::vector<LogicalProcessor>& processors)
{
    std::vector<LogicalProcessor> sorted = processors;
    // Sorting first makes the result independent of the input order: each core's list rises, and
    // cores are numbered by their lowest processor.
    std::sort(sorted.begin(), sorted.end(),
              [](const LogicalProcessor& a, const LogicalProcessor& b) { return a.processor < b.processor; });
    std::map<std::pair<int, int>, std::size_t> known; // (package, core) -> index into cores
    std::vector<std::vector<int>> cores;
    for (const LogicalProcessor& p : sorted) {
        // A processor without its place is a core of its own.
        if (p.core && p.package) {
            // The package belongs to the key because core ids may repeat from one package to the
            // next. The stored index is the size before the push below, so it points at the entry
            // about to be made. Processors 0 to 3 on cores 0, 1, 0, 1 of one package give {0, 2}
            // and {1, 3}.
            const auto [at, added] = known.emplace(std::pair(*p.package, *p.core), cores.size());
            if (!added) {
                cores[at->second].push_back(p.processor);
                continue;
            }
        }
        cores.push_back({p.processor});
    }
    return cores;
}

std::vector<std::size_t> ProcessorOrder::Distant(std::size_t n)
{
    std::vector<std::size_t> order;
    // Rounding up leaves the odd place in the lower half, where it comes last without a partner: n
    // = 5 gives half = 3 and 0, 3, 1, 4, 2.
    const std::size_t half = (n + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        order.push_back(i);
        if (i + half < n)
            order.push_back(i + half);
    }
    return order;
}

std::vector<int> ProcessorOrder::ResumedAfter(std::vector<int> order, const std::vector<int>& running)
{
    // The last one is meant by position in the order, not in `running`, so a slice of several
    // processors is skipped as a whole. With 0, 4, 1, 5, 2, 6 and {1, 5} running, the result is 2,
    // 6, 0, 4, 1, 5.
    auto last = order.end();
    for (auto it = order.begin(); it != order.end(); ++it)
        if (std::find(running.begin(), running.end(), *it) != running.end())
            last = it;
    if (last != order.end())
        std::rotate(order.begin(), std::next(last) == order.end() ? order.begin() : std::next(last), order.end());
    return order;
}

std::vector<std::size_t> ProcessorOrder::Slices(const std::vector<int>& order,
                                                const std::vector<LogicalProcessor>& processors) const
{
    std::vector<std::size_t> slices;
    if (!siblings)
        return slices;
    std::map<int, std::size_t> coreOf;
    const std::vector<std::vector<int>> cores = Cores(processors);
    for (std::size_t c = 0; c < cores.size(); ++c)
        for (const int p : cores[c])
            coreOf[p] = c;
    // A processor of unknown place is a slice of its own, as it is a core of its own.
    std::optional<std::size_t> previous;
    for (const int p : order) {
        const auto core = coreOf.find(p);
        const std::optional<std::size_t> here =
            core == coreOf.end() ? std::nullopt : std::optional<std::size_t>(core->second);
        // Only neighbours in the order are merged, and the counts add up to the length of the
        // order. With cores {0, 4} and {1, 5}, the order 0, 4, 1, 5 gives 2, 2, but 0, 1, 4, 5
        // gives four slices of one.
        if (!slices.empty() && here && here == previous)
            ++slices.back();
        else
            slices.push_back(1);
        previous = here;
    }
    return slices;
}

std::vector<int> ProcessorOrder::Arrange(const std::vector<LogicalProcessor>& processors) const
{
    std::vector<int> order;
    // Plain processor numbers are enough here, so the topology plays no part.
    if (kind == OrderKind::InTurn && !siblings) {
        for (const LogicalProcessor& p : processors)
            order.push_back(p.processor);
        std::sort(order.begin(), order.end());
        return order;
    }
    std::vector<std::vector<int>> cores = Cores(processors);
    std::vector<std::size_t> places;
    if (kind == OrderKind::InTurn) {
        for (std::size_t i = 0; i < cores.size(); ++i)
            places.push_back(i);
    } else if (kind == OrderKind::Distant) {
        places = Distant(cores.size());
    } else {
        // Fisher and Yates with the standard's own generator, whose sequence for a seed is
        // fixed, and a plain modulo, so that a seed gives the same order everywhere.
        for (std::size_t i = 0; i < cores.size(); ++i)
            places.push_back(i);
        // The seed repeats an order only for the same number of cores, since each draw is taken
        // modulo the places left.
        std::mt19937 random(seed);
        for (std::size_t i = places.size(); i > 1; --i)
            std::swap(places[i - 1], places[std::size_t(random() % i)]);
    }
    if (siblings) {
        for (const std::size_t place : places)
            order.insert(order.end(), cores[place].begin(), cores[place].end());
        return order;
    }
    std::size_t threads = 0;
    for (const auto& core : cores)
        threads = std::max(threads, core.size());
    // Each round takes one SMT thread from every core that still has one. Cores {0, 4}, {1, 5},
    // {2}, {3} in places 0, 2, 1, 3 give 0, 2, 1, 3 and then 4, 5.
    for (std::size_t round = 0; round < threads; ++round)
        for (const std::size_t place : places)
            if (round < cores[place].size())
                order.push_back(cores[place][round]);
    return order;
}

} // namespace kw
