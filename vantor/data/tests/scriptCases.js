// Runs a table of script cases [function, argument, expected]: every case whose result differs is
// listed in the Error that ends the evaluation.
function ScriptCheckCases(cases) {
    var failures = [];
    for (var i = 0; i < cases.length; ++i) {
        var got = cases[i][0](cases[i][1]);
        if (got !== cases[i][2])
            failures.push("[" + cases[i][1] + "]: got [" + got + "], expected [" + cases[i][2] + "]");
    }
    if (failures.length > 0)
        throw new Error(failures.length + " of " + cases.length + " cases differ:\n" + failures.join("\n"));
}
