# Type stubs of the package tscsim (the compiled part is _tscsim).
import os
from typing import Literal, NamedTuple, Sequence, Union

import numpy as np
import numpy.typing as npt

_Number = Union[int, float, str]
_Array = npt.NDArray[np.float64]
_ArrayLike = npt.ArrayLike
_Path = Union[str, os.PathLike[str]]
_Range = Union[tuple[float, float], str]
_Start = Union[float, tuple[float, float]]

class CurveError(ValueError):
    file: str
    line: int | None

class FitError(ValueError):
    file: str | None

class MethodError(ValueError):
    file: str | None

class MethodResult:
    def __getattr__(self, name: str) -> object: ...
    def to_dict(self) -> dict: ...

class Curve:
    T: _Array
    I: _Array
    source: str
    def __init__(self, T: _ArrayLike, I: _ArrayLike, source: str = "") -> None: ...
    def __len__(self) -> int: ...

class Peak:
    E: float
    V: float
    N: float
    b: float
    E_width: float
    Tm: float
    Im: float
    order: str
    errors: dict[str, float]
    correlation_E_V: float
    flags: list[str]

class Background:
    kind: str
    values: list[float]
    errors: list[float]

class ModelCurves(NamedTuple):
    total: _Array
    peaks: _Array
    background: _Array

class FitResult:
    source: str
    peaks: list[Peak]
    background: Background
    points: int
    fom_percent: float
    r_squared: float
    reduced_chi_squared: float
    noise: float
    converged: bool
    iterations: int
    seconds: float
    heating_rate: float
    warnings: list[str]
    T: _Array
    measured: _Array
    fitted: _Array
    residual: _Array
    components: _Array
    def to_dict(self) -> dict: ...
    def model(self, T: _ArrayLike) -> ModelCurves: ...

class CurveFit:
    source: str
    heating_rate: float
    N: list[float]
    N_errors: list[float]
    Tm: list[float]
    Im: list[float]
    background: Background
    points: int
    fom_percent: float
    r_squared: float
    T: _Array
    measured: _Array
    fitted: _Array
    residual: _Array
    components: _Array

class GlobalFitResult:
    peaks: list[Peak]
    curves: list[CurveFit]
    points: int
    fom_percent: float
    r_squared: float
    reduced_chi_squared: float
    converged: bool
    iterations: int
    seconds: float
    warnings: list[str]
    def to_dict(self) -> dict: ...
    def model(self, T: _ArrayLike, curve: int) -> ModelCurves: ...

def simulate(
    area: _Number = 1,
    energy: _Number = 0.8,
    frequency: _Number = 1e8,
    heating_rate: _Number = 2,
    precision: _Number = 100,
    density: _Number = 1e13,
    start: _Number = 200,
    end: _Number = 400,
) -> tuple[_Array, _Array]: ...
def read_curve(
    path: _Path,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> Curve: ...
def fit(
    curve: Union[Curve, _Path, _ArrayLike],
    I: _ArrayLike | None = None,
    /,
    *,
    heating_rate: float,
    peaks: Union[int, Literal["auto"]] = "auto",
    order: Literal["first", "second", "general"] = "first",
    kind: Literal["trap", "dipole"] = "trap",
    distribution: Literal["none", "gaussian"] = "none",
    background: Literal["auto", "none", "constant", "linear", "exponential"] = "auto",
    area: float | None = None,
    energy_range: _Range | None = None,
    frequency_range: _Range | None = None,
    usual_frequency: _Range | None = None,
    weights: Literal["none", "poisson"] = "none",
    start: Sequence[_Start] | str | None = None,
    fix: Union[str, Sequence[str], None] = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> FitResult: ...
def fit_together(
    curves: Sequence[Union[Curve, _Path]],
    heating_rates: Union[float, Sequence[float]],
    *,
    peaks: Union[int, Literal["auto"]] = "auto",
    order: Literal["first", "second", "general"] = "first",
    background: Literal["auto", "none", "constant", "linear", "exponential"] = "auto",
    area: float | None = None,
    energy_range: _Range | None = None,
    frequency_range: _Range | None = None,
    usual_frequency: _Range | None = None,
    weights: Literal["none", "poisson"] = "none",
    fix: Union[str, Sequence[str], None] = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> GlobalFitResult: ...
def fit_many(
    curves_or_paths: Sequence[Union[Curve, _Path, tuple[_ArrayLike, _ArrayLike]]],
    *,
    workers: int | None = None,
    **options: object,
) -> list[Union[FitResult, Exception]]: ...
def heating_rates(
    curves: Sequence[Union[Curve, _Path]],
    heating_rates: Union[Sequence[float], str],
    *,
    peaks: int | None = None,
    maxima: Literal["fit", "measured"] = "fit",
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def polarization(
    curve: Union[Curve, _Path],
    *,
    heating_rate: float,
    area: float,
    voltage: float | None = None,
    thickness: float | None = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def bucci(
    curve: Union[Curve, _Path],
    *,
    heating_rate: float,
    range: tuple[float | None, float | None] | str | None = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def windows(
    curves: Sequence[Union[Curve, _Path]],
    *,
    heating_rate: float,
    polarization_temperature: Sequence[float] | str | None = None,
    area: float | None = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def partial_heating(
    curves: Sequence[Union[Curve, _Path]],
    *,
    heating_rate: float,
    stop_temperature: Sequence[float] | str,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def permittivity(
    *,
    energy: float | None = None,
    tau0: float | None = None,
    from_fit: _Path | None = None,
    peak: int | None = None,
    strength: float,
    eps_inf: float | None = None,
    width: float | None = None,
    temperature: float | None = None,
    frequency_range: tuple[float, float] | str | None = None,
    frequency: float | None = None,
    temperature_range: tuple[float, float] | str | None = None,
    points: int | None = None,
) -> MethodResult: ...
def initial_rise(
    curve: Union[Curve, _Path],
    *,
    peak: float | None = None,
    upto: float | None = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
def peak_shape(
    curve: Union[Curve, _Path],
    *,
    peak: float | None = None,
    temperature_unit: Literal["K", "C"] = "K",
    columns: tuple[int, int] | str | None = None,
    invert: bool = False,
) -> MethodResult: ...
