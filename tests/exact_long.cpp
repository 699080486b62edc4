// The long comparison of both pages with exact arithmetic:
//   exact_long CASES SEED
// prints how many cases were shown, refused and different, and fails on any difference.
#include <cstdio>
#include <cstdlib>

#include "tests/reference/page_cases.h"

using namespace polvenka::reference;

int main(int argc, char** argv) {
    const long long cases = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    PageCaseGenerator generator(seed);
    long long shown = 0, refused = 0, differences = 0;
    for (long long i = 0; i < cases; ++i) {
        const Comparison c = compare(generator.next());
        if (c.expected == Outcome::Kind::Shown) ++shown;
        if (c.expected == Outcome::Kind::Refused) ++refused;
        if (!c.agrees && ++differences <= 20) std::printf("DIFFERENT %s\n", c.description.c_str());
    }
    std::printf("seed %llu: %lld cases, %lld shown, %lld refused, %lld differences\n", seed, cases,
                shown, refused, differences);
    return differences == 0 ? 0 : 1;
}
