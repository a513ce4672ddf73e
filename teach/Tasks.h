#pragma once

#include <string>
#include <string_view>
#include <vector>

// The teaching view's tasks ("Aufgaben"), in the current language (UTF-8): each a question whose
// answer the core works out from the model, and a checker that reads a typed answer as a student
// writes it (decimal comma or point in either language, a unit, spaces) and says whether it is
// right, with a hint when not.
class Tasks {
public:
    enum class Verdict { Right, Wrong, Malformed };

    struct Result {
        Verdict verdict = Verdict::Malformed;
        std::string text; // what the page shows and says: praise and reason, a hint, or what to type
    };

    struct Task {
        std::string question;
        std::string unit; // shown beside the answer field; may be empty
    };

    // In the current language.
    static std::vector<Task> All();

    // Checks the answer to task `index` (from 0); an index out of range is malformed.
    static Result Check(int index, std::string_view answer);
};
