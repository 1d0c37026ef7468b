<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk_KZ" sourcelanguage="ru">
<context>
    <name>AboutWindow</name>
    <message>
        <source>О программе</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Компания</source>
        <translation>Компания</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Бағдарлама</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Нұсқа</translation>
    </message>
    <message>
        <source>Источник обновления</source>
        <translation>Жаңарту көзі</translation>
    </message>
    <message>
        <source>Загружено (kB)</source>
        <translation>Жүктелді (kB)</translation>
    </message>
    <message>
        <source>Установить обновление</source>
        <translation>Жаңартуды орнату</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Жабу</translation>
    </message>
    <message>
        <source>обновление выключено: </source>
        <translation>жаңарту өшірулі: </translation>
    </message>
    <message>
        <source>в экзаменационном сеансе обновление выключено</source>
        <translation>емтихан сеансында жаңарту өшірулі</translation>
    </message>
    <message>
        <source>В экзаменационном сеансе обновление выключено</source>
        <translation>Емтихан сеансында жаңарту өшірулі</translation>
    </message>
    <message>
        <source>обновляет менеджер пакетов (пакет %1)</source>
        <translation>пакет менеджері жаңартады (%1 пакеті)</translation>
    </message>
    <message>
        <source>Версия: </source>
        <translation>Нұсқа: </translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 / %2</translation>
    </message>
</context>
<context>
    <name>AttachmentOpener</name>
    <message>
        <source>Недопустимое имя файла в вопросе: %1</source>
        <translation>Сұрақтағы файл атауы жарамсыз: %1</translation>
    </message>
    <message>
        <source>Не удалось открыть документ: нет программы просмотра
%1</source>
        <translation>Құжатты ашу мүмкін болмады: қарау бағдарламасы жоқ
%1</translation>
    </message>
</context>
<context>
    <name>ConnectionOptionsWindow</name>
    <message>
        <source>Настройки подключения</source>
        <translation>Қосылым баптаулары</translation>
    </message>
    <message>
        <source>Проверить подключение</source>
        <translation>Қосылымды тексеру</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Болдырмау</translation>
    </message>
    <message>
        <source>Файл Student.cert не прочитан</source>
        <translation>Student.cert файлы оқылмады</translation>
    </message>
    <message>
        <source>Подключение прошло успешно.</source>
        <translation>Қосылым сәтті орнатылды.</translation>
    </message>
</context>
<context>
    <name>DisciplineChooserDialog</name>
    <message>
        <source>Отсутсвуют данные</source>
        <translation>Деректер жоқ</translation>
    </message>
    <message>
        <source>Выберите дисциплину</source>
        <translation>Пәнді таңдаңыз</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Болдырмау</translation>
    </message>
    <message>
        <source>Запустить...</source>
        <translation>Бастау...</translation>
    </message>
</context>
<context>
    <name>DisciplineModel</name>
    <message>
        <source>Запустить тест</source>
        <translation>Тестті бастау</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Коды</translation>
    </message>
    <message>
        <source>Дисциплина</source>
        <translation>Пән</translation>
    </message>
    <message>
        <source>Язык преподования</source>
        <translation>Оқыту тілі</translation>
    </message>
    <message>
        <source>ФИО преподователя</source>
        <translation>Оқытушының аты-жөні</translation>
    </message>
    <message>
        <source>Проводится</source>
        <translation>Өткізіледі</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Күйі</translation>
    </message>
    <message>
        <source>Четверть</source>
        <translation>Тоқсан</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>Отсутсвуют данные</source>
        <translation>Деректер жоқ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: закрыто в целях безопасности@Имя входа: закрыто в целях безопасности</source>
        <translation>Қосылым күйі@Сервер атауы: қауіпсіздік үшін жасырылған@Дерекқор: қауіпсіздік үшін жасырылған@Кіру атауы: қауіпсіздік үшін жасырылған</translation>
    </message>
    <message>
        <source>Статус подключения@Имя сервера:@База данных:@Имя входа:</source>
        <translation>Қосылым күйі@Сервер атауы:@Дерекқор:@Кіру атауы:</translation>
    </message>
    <message>
        <source>Сохранение результата: ожидание ответа сервера…</source>
        <translation>Нәтиже сақталуда: сервердің жауабы күтілуде…</translation>
    </message>
    <message>
        <source>Тестовые задания</source>
        <translation>Тест тапсырмалары</translation>
    </message>
    <message>
        <source>Личные данные</source>
        <translation>Жеке деректер</translation>
    </message>
    <message>
        <source>Подключение</source>
        <translation>Қосылым</translation>
    </message>
    <message>
        <source>Подключиться к SQL серверу</source>
        <translation>SQL серверіне қосылу</translation>
    </message>
    <message>
        <source>Отключиться от SQL сервера</source>
        <translation>SQL серверінен ажырау</translation>
    </message>
    <message>
        <source>Настройки подключения</source>
        <translation>Қосылым баптаулары</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Завершить сеанс</source>
        <translation>Сеансты аяқтау</translation>
    </message>
    <message>
        <source>Завершить экзаменационный сеанс: программа закроется</source>
        <translation>Емтихан сеансын аяқтау: бағдарлама жабылады</translation>
    </message>
    <message>
        <source>Язык интерфейса (Ctrl+Shift+L)</source>
        <translation>Интерфейс тілі (Ctrl+Shift+L)</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Интерфейс тілі</translation>
    </message>
</context>
<context>
    <name>MediaPlayerWindow</name>
    <message>
        <source>Закрыть</source>
        <translation>Жабу</translation>
    </message>
    <message>
        <source>Закрыть проигрыватель (Esc)</source>
        <translation>Ойнатқышты жабу (Esc)</translation>
    </message>
    <message>
        <source>Закрыть проигрыватель</source>
        <translation>Ойнатқышты жабу</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Бастау</translation>
    </message>
    <message>
        <source>Начать проигрывание</source>
        <translation>Ойнатуды бастау</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Кідірту</translation>
    </message>
    <message>
        <source>Приостановить проигрывание</source>
        <translation>Ойнатуды кідірту</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Тоқтату</translation>
    </message>
    <message>
        <source>Отсановить проигрывание</source>
        <translation>Ойнатуды тоқтату</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Дыбыс</translation>
    </message>
    <message>
        <source>Увеличить громкость</source>
        <translation>Дыбысты арттыру</translation>
    </message>
    <message>
        <source>Уменьшить громкость</source>
        <translation>Дыбысты азайту</translation>
    </message>
    <message>
        <source>Немогу воспроизвести файл. Файл не найден.</source>
        <translation>Файлды ойнату мүмкін емес. Файл табылмады.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Иә</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;Жоқ</translation>
    </message>
</context>
<context>
    <name>PersonalCard</name>
    <message>
        <source>ИКC</source>
        <translation>СЖК</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>Аты жөні</translation>
    </message>
    <message>
        <source>Специальность</source>
        <translation>Мамаңдығы</translation>
    </message>
    <message>
        <source>Отделение</source>
        <translation>Бөлімі</translation>
    </message>
    <message>
        <source>Срок обучения</source>
        <translation>Оқу мерзімі</translation>
    </message>
    <message>
        <source>Форма обучения</source>
        <translation>Оқу түрі</translation>
    </message>
    <message>
        <source>Курс</source>
        <translation>Курсы</translation>
    </message>
    <message>
        <source>Семестр</source>
        <translation>Семестр</translation>
    </message>
</context>
<context>
    <name>QuestionListModel</name>
    <message>
        <source>Тема</source>
        <translation>Тақырып</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Жауабыңыз</translation>
    </message>
</context>
<context>
    <name>QuestionPage</name>
    <message>
        <source>Страницу вопроса не удалось открыть. Обратитесь к оператору.</source>
        <translation>Сұрақ бетін ашу мүмкін болмады. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Вопрос загружается с сервера…
Вы можете отвечать на другие вопросы: этот появится здесь сам, как только сервер ответит.</source>
        <translation>Сұрақ серверден жүктелуде…
Басқа сұрақтарға жауап бере беріңіз: сервер жауап берген бойда бұл сұрақ осында өзі шығады.</translation>
    </message>
</context>
<context>
    <name>ResultColumns</name>
    <message>
        <source># ИУП</source>
        <translation># ЖОЖ</translation>
    </message>
    <message>
        <source>Дисциплина</source>
        <translation>Пән</translation>
    </message>
    <message>
        <source>Язык преподавания</source>
        <translation>Оқыту тілі</translation>
    </message>
    <message>
        <source>СБ</source>
        <translation>Барлық балл</translation>
    </message>
    <message>
        <source>НБ</source>
        <translation>Алған балл</translation>
    </message>
    <message>
        <source>КВ</source>
        <translation>Сұрақтар</translation>
    </message>
    <message>
        <source>КП</source>
        <translation>Дұрыс</translation>
    </message>
    <message>
        <source>% по вопросам</source>
        <translation>% (сұрақ)</translation>
    </message>
    <message>
        <source>%  по  баллам</source>
        <translation>% (балл)</translation>
    </message>
    <message>
        <source>Оц. по вопросам</source>
        <translation>Баға (сұрақ)</translation>
    </message>
    <message>
        <source>Оц. по баллам</source>
        <translation>Баға (балл)</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Күні</translation>
    </message>
    <message>
        <source>Тема</source>
        <translation>Тақырып</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Жауабыңыз</translation>
    </message>
    <message>
        <source>Прав. ответ</source>
        <translation>Дұрыс жауап</translation>
    </message>
    <message>
        <source>Балл</source>
        <translation>Балл</translation>
    </message>
</context>
<context>
    <name>ServerWait</name>
    <message>
        <source>Ожидание ответа сервера…</source>
        <translation>Сервердің жауабы күтілуде…</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Карточка студента</source>
        <translation>Студент картасы</translation>
    </message>
    <message>
        <source>Личные данные студента</source>
        <translation>Студенттің жеке деректері</translation>
    </message>
    <message>
        <source>* Фамилия</source>
        <translation>* Тегі</translation>
    </message>
    <message>
        <source>* Имя</source>
        <translation>* Аты</translation>
    </message>
    <message>
        <source>* Отчество</source>
        <translation>* Әкесінің аты</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Кіру</translation>
    </message>
    <message>
        <source>Информация о специальности</source>
        <translation>Мамандық туралы мәлімет</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Жалғастыру</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Болдырмау</translation>
    </message>
</context>
<context>
    <name>TestTab</name>
    <message>
        <source>отключен</source>
        <translation>өшірулі</translation>
    </message>
    <message>
        <source>Выбрать дисциплину</source>
        <translation>Пәнді таңдау</translation>
    </message>
    <message>
        <source>Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом</source>
        <translation>Пәнді жеке оқу жоспарыңызға @ сәйкес таңдаңыз</translation>
    </message>
    <message>
        <source>Предыдущий вопрос</source>
        <translation>Алдыңғы сұрақ</translation>
    </message>
    <message>
        <source>выбрать предыдущий вопрос</source>
        <translation>алдыңғы сұрақты таңдау</translation>
    </message>
    <message>
        <source>Предыдущая страница</source>
        <translation>Алдыңғы бет</translation>
    </message>
    <message>
        <source>Просмотреть предыдущую страницу в вопросе</source>
        <translation>Сұрақтың алдыңғы бетін көру</translation>
    </message>
    <message>
        <source>Следующая страница</source>
        <translation>Келесі бет</translation>
    </message>
    <message>
        <source>Просмотреть следующую страницу в вопросе</source>
        <translation>Сұрақтың келесі бетін көру</translation>
    </message>
    <message>
        <source>Следующий вопрос</source>
        <translation>Келесі сұрақ</translation>
    </message>
    <message>
        <source>Выбрать следующий вопрос</source>
        <translation>Келесі сұрақты таңдау</translation>
    </message>
    <message>
        <source>Масштаб страницы</source>
        <translation>Бет масштабы</translation>
    </message>
    <message>
        <source>Таймер (в сек.):</source>
        <translation>Таймер (сек.):</translation>
    </message>
    <message>
        <source>Таймер, секунды</source>
        <translation>Таймер, секунд</translation>
    </message>
    <message>
        <source>Завершить тест</source>
        <translation>Тестті аяқтау</translation>
    </message>
    <message>
        <source>Вопросы теста</source>
        <translation>Тест сұрақтары</translation>
    </message>
    <message>
        <source>Страница вопроса</source>
        <translation>Сұрақ беті</translation>
    </message>
    <message>
        <source>Клавиша с буквой ответа отмечает его, PageUp и PageDown переходят между вопросами, Ctrl+PageUp и Ctrl+PageDown между страницами вопроса</source>
        <translation>Жауап әрпінің пернесі оны белгілейді, PageUp және PageDown сұрақтар арасында, Ctrl+PageUp және Ctrl+PageDown сұрақ беттері арасында ауыстырады</translation>
    </message>
    <message>
        <source>Раскладка клавиатуры: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Пернетақта тілі: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>TestView</name>
    <message>
        <source>%1 из %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>отключен</source>
        <translation>өшірулі</translation>
    </message>
</context>
<context>
    <name>assembly</name>
    <message>
        <source>Шаблон выборки этой дисциплины повреждён: %1. Тест не сформирован; обратитесь к администратору.</source>
        <translation>Осы пәннің іріктеу үлгісі бүлінген: %1. Тест құрылмады; әкімшіге хабарласыңыз.</translation>
    </message>
    <message>
        <source>в его списке тем (DetailViborka) у темы «%1» %2</source>
        <translation>оның тақырыптар тізімінде (DetailViborka) «%1» тақырыбында %2</translation>
    </message>
    <message>
        <source>У дисциплины не заполнено поле %1; тест не может быть запущен.</source>
        <translation>Пәннің %1 өрісі толтырылмаған; тестті бастау мүмкін емес.</translation>
    </message>
    <message>
        <source>Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) — %1 с, число вопросов шаблона выборки (allvop) — %2; из них не получается допустимое ограничение времени. Тест не может быть запущен; обратитесь к администратору.</source>
        <translation>Осы пәннің тест уақыты дұрыс берілмеген: бір сұраққа уақыт (timer_vop) — %1 с, іріктеу үлгісіндегі сұрақтар саны (allvop) — %2; бұлардан жарамды уақыт шегі шықпайды. Тестті бастау мүмкін емес; әкімшіге хабарласыңыз.</translation>
    </message>
    <message>
        <source>его список тем (DetailViborka) не читается</source>
        <translation>оның тақырыптар тізімі (DetailViborka) оқылмайды</translation>
    </message>
    <message>
        <source>его список тем (DetailViborka) не содержит ни одной темы</source>
        <translation>оның тақырыптар тізімінде (DetailViborka) бірде-бір тақырып жоқ</translation>
    </message>
    <message>
        <source>нет значения %1</source>
        <translation>%1 мәні жоқ</translation>
    </message>
    <message>
        <source>значение %1 («%2») не является целым числом</source>
        <translation>%1 мәні («%2») бүтін сан емес</translation>
    </message>
    <message>
        <source>значение %1 отрицательно (%2)</source>
        <translation>%1 мәні теріс (%2)</translation>
    </message>
    <message>
        <source>в его списке тем (DetailViborka) вопросов по %1 %2 меньше, чем шаблон берёт в тест (%3 из %4)</source>
        <translation>оның тақырыптар тізімінде (DetailViborka) %1 %2 бойынша сұрақтар үлгі тестке алатыннан аз (%4 ішінен %3)</translation>
    </message>
    <message>
        <source>баллу</source>
        <translation>балл</translation>
    </message>
    <message>
        <source>балла</source>
        <translation>балл</translation>
    </message>
    <message>
        <source>В банке вопросов этой дисциплины недостаточно вопросов для её шаблона выборки. Тест не сформирован; обратитесь к администратору.</source>
        <translation>Осы пәннің сұрақтар банкінде іріктеу үлгісіне сұрақтар жеткіліксіз. Тест құрылмады; әкімшіге хабарласыңыз.</translation>
    </message>
    <message>
        <source>Шаблон выборки этой дисциплины не содержит вопросов. Тест не сформирован; обратитесь к администратору.</source>
        <translation>Осы пәннің іріктеу үлгісінде сұрақтар жоқ. Тест құрылмады; әкімшіге хабарласыңыз.</translation>
    </message>
    <message>
        <source>Произошла ошибка во время выполнения транзакции.</source>
        <translation>Транзакцияны орындау кезінде қате шықты.</translation>
    </message>
    <message>
        <source>студента с ИКС %1 нет в базе данных</source>
        <translation>СЖК %1 студенті дерекқорда жоқ</translation>
    </message>
    <message>
        <source>студент не может войти</source>
        <translation>студент кіре алмайды</translation>
    </message>
    <message>
        <source>дисциплины нет среди дисциплин студента в текущей аттестации</source>
        <translation>пән студенттің ағымдағы аттестаттаудағы пәндерінің арасында жоқ</translation>
    </message>
    <message>
        <source>тест по этой дисциплине сейчас не начать</source>
        <translation>бұл пән бойынша тестті қазір бастау мүмкін емес</translation>
    </message>
    <message>
        <source>Сохранённый ход теста по дисциплине «%1» не прошёл проверку и не может быть продолжен. Обратитесь к оператору.</source>
        <translation>«%1» пәні бойынша сақталған тест барысы тексеруден өтпеді, оны жалғастыру мүмкін емес. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>в журнале нет вопросов теста</source>
        <translation>журналда тест сұрақтары жоқ</translation>
    </message>
    <message>
        <source>у банка дисциплины нет текущего шаблона выборки</source>
        <translation>пән банкінің ағымдағы іріктеу үлгісі жоқ</translation>
    </message>
    <message>
        <source>шаблон выборки дисциплины не составляет теста</source>
        <translation>пәннің іріктеу үлгісі тест құрмайды</translation>
    </message>
    <message>
        <source>вопрос %1 сверх шаблона выборки: тест был уже составлен</source>
        <translation>%1 сұрағы іріктеу үлгісінен артық: тест құрылып қойған</translation>
    </message>
    <message>
        <source>вопроса %1 нет среди вопросов банка дисциплины, из которых шаблон выборки составляет тест</source>
        <translation>%1 сұрағы іріктеу үлгісі тест құратын пән банкі сұрақтарының арасында жоқ</translation>
    </message>
    <message>
        <source>вопрос %1 повторяется</source>
        <translation>%1 сұрағы қайталанады</translation>
    </message>
    <message>
        <source>вопрос %1 сверх того, что шаблон выборки берёт вопросов его баллов и темы</source>
        <translation>%1 сұрағы іріктеу үлгісі оның балы мен тақырыбынан алатын сұрақтардан артық</translation>
    </message>
    <message>
        <source>вопросов %1, а шаблон выборки составляет тест не меньше чем из %2</source>
        <translation>сұрақтар саны %1, ал іріктеу үлгісі тестті кемінде %2 сұрақтан құрайды</translation>
    </message>
    <message>
        <source>в журнале нет времени начала работы с тестом или его последней записи</source>
        <translation>журналда тестпен жұмыстың басталған уақыты немесе соңғы жазбасы жоқ</translation>
    </message>
    <message>
        <source>время в журнале не сходится: последняя запись раньше начала работы с тестом</source>
        <translation>журналдағы уақыт сәйкес емес: соңғы жазба тестпен жұмыс басталғаннан ерте</translation>
    </message>
    <message>
        <source>по журналу прошло %1 с, а по часам компьютера за время работы программы с тестом — %2 с</source>
        <translation>журнал бойынша %1 с өтті, ал компьютер сағаты бойынша бағдарлама тестпен жұмыс істеген уақытта — %2 с</translation>
    </message>
    <message>
        <source>можно сдать сегодня</source>
        <translation>бүгін тапсыруға болады</translation>
    </message>
    <message>
        <source>не создана выборка</source>
        <translation>іріктеу құрылмаған</translation>
    </message>
    <message>
        <source>оценка выставлена отделом контроля и оценки</source>
        <translation>бағаны бақылау және бағалау бөлімі қойған</translation>
    </message>
    <message>
        <source>не указана дата проведения контроля</source>
        <translation>бақылау күні көрсетілмеген</translation>
    </message>
    <message>
        <source>сдаётся %1</source>
        <translation>тапсыру күні %1</translation>
    </message>
</context>
<context>
    <name>clock</name>
    <message>
        <source>осталось %1:%2</source>
        <translation>қалды %1:%2</translation>
    </message>
</context>
<context>
    <name>config</name>
    <message>
        <source>адрес обновления «%1» не является адресом</source>
        <translation>«%1» жаңарту мекенжайы мекенжай емес</translation>
    </message>
    <message>
        <source>адрес обновления не должен содержать имя входа и пароль: этот файл читают все учётные записи</source>
        <translation>жаңарту мекенжайында кіру атауы мен құпиясөз болмауы керек: бұл файлды барлық тіркелгілер оқиды</translation>
    </message>
    <message>
        <source>адрес обновления «%1» должен начинаться с https:// (http:// — только к этому компьютеру)</source>
        <translation>«%1» жаңарту мекенжайы https:// деп басталуы керек (http:// — тек осы компьютерге)</translation>
    </message>
    <message>
        <source>имя драйвера ODBC пусто или содержит управляющие символы</source>
        <translation>ODBC драйверінің атауы бос немесе басқару таңбалары бар</translation>
    </message>
    <message>
        <source>название компании пусто или содержит управляющие символы</source>
        <translation>компания атауы бос немесе басқару таңбалары бар</translation>
    </message>
    <message>
        <source>trust_server_certificate принимает yes или no, а не «%1»</source>
        <translation>trust_server_certificate мәні yes немесе no болады, «%1» емес</translation>
    </message>
    <message>
        <source>открытый ключ обновлений должен состоять из 64 шестнадцатеричных цифр</source>
        <translation>жаңартулардың ашық кілті 64 оналтылық цифрдан тұруы керек</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>%1-жол: %2</translation>
    </message>
    <message>
        <source>строка %1: %2; действует значение сборки</source>
        <translation>%1-жол: %2; құрастыру мәні қолданылады</translation>
    </message>
    <message>
        <source>строка %1: %2; сертификат сервера проверяется</source>
        <translation>%1-жол: %2; сервер сертификаты тексеріледі</translation>
    </message>
    <message>
        <source>строка %1: неизвестный ключ %2 в разделе [%3]</source>
        <translation>%1-жол: [%3] бөлімінде белгісіз %2 кілті</translation>
    </message>
    <message>
        <source>строка %1: ключ %2 уже задан в строке %3</source>
        <translation>%1-жол: %2 кілті %3-жолда берілген</translation>
    </message>
    <message>
        <source>строка %1: заголовок раздела должен быть вида [имя]</source>
        <translation>%1-жол: бөлім тақырыбы [атау] түрінде болуы керек</translation>
    </message>
    <message>
        <source>строка %1: ожидается «ключ = значение»</source>
        <translation>%1-жол: «кілт = мән» күтіледі</translation>
    </message>
    <message>
        <source>строка %1: ключ вне раздела</source>
        <translation>%1-жол: кілт бөлімнен тыс</translation>
    </message>
    <message>
        <source>файл настройки %1 не используется: %2; действуют значения сборки</source>
        <translation>%1 баптау файлы қолданылмайды: %2; құрастыру мәндері қолданылады</translation>
    </message>
    <message>
        <source>файл настройки %1 не используется</source>
        <translation>%1 баптау файлы қолданылмайды</translation>
    </message>
    <message>
        <source>файл настройки %1 не могут прочитать учётные записи студентов (права %2): клиент под ними возьмёт значения сборки; нужны права 0644</source>
        <translation>%1 баптау файлын студенттер тіркелгілері оқи алмайды (құқықтар %2): клиент оларда құрастыру мәндерін алады; 0644 құқықтары керек</translation>
    </message>
    <message>
        <source>в файле настройки %1 есть ошибки</source>
        <translation>%1 баптау файлында қателер бар</translation>
    </message>
    <message>
        <source>папку %1 не удалось проверить: %2</source>
        <translation>%1 қалтасын тексеру мүмкін болмады: %2</translation>
    </message>
    <message>
        <source>папку %1 могут изменять другие учётные записи (владелец %2, права %3)</source>
        <translation>%1 қалтасын басқа тіркелгілер өзгерте алады (иесі %2, құқықтар %3)</translation>
    </message>
    <message>
        <source>это символическая ссылка</source>
        <translation>бұл символдық сілтеме</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>белгісіз қате</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>бұл қарапайым файл емес</translation>
    </message>
    <message>
        <source>файл могут изменять другие учётные записи (владелец %1, права %2); нужен владелец root и права 0644</source>
        <translation>файлды басқа тіркелгілер өзгерте алады (иесі %1, құқықтар %2); иесі root және 0644 құқықтары керек</translation>
    </message>
    <message>
        <source>файл больше %1 КиБ</source>
        <translation>файл %1 КиБ-тан үлкен</translation>
    </message>
    <message>
        <source>файл изменился во время чтения</source>
        <translation>файл оқу кезінде өзгерді</translation>
    </message>
    <message>
        <source>текст файла не в кодировке UTF-8</source>
        <translation>файл мәтіні UTF-8 кодтауында емес</translation>
    </message>
</context>
<context>
    <name>data</name>
    <message>
        <source>Сервер базы данных не отвечает.</source>
        <translation>Дерекқор сервері жауап бермейді.</translation>
    </message>
    <message>
        <source>Сервер базы данных не отвечает: ответа нет дольше %1 с.</source>
        <translation>Дерекқор сервері жауап бермейді: %1 с астам жауап жоқ.</translation>
    </message>
    <message>
        <source>Нет связи с сервером базы данных.</source>
        <translation>Дерекқор серверімен байланыс жоқ.</translation>
    </message>
    <message>
        <source>Сервер базы данных не принял имя входа или пароль из файла Student.cert. Обратитесь к оператору.</source>
        <translation>Дерекқор сервері Student.cert файлындағы кіру атауын немесе құпиясөзді қабылдамады. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>На сервере нет базы данных «%1», или имени входа из файла Student.cert она закрыта. Обратитесь к оператору.</source>
        <translation>Серверде «%1» дерекқоры жоқ немесе ол Student.cert файлындағы кіру атауына жабық. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Файл базы данных не найден. Обратитесь к оператору.</source>
        <translation>Дерекқор файлы табылмады. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение или запись. Обратитесь к оператору.</source>
        <translation>Дерекқор файлына қол жеткізу жоқ: бұл тіркелгіге оны оқу немесе жазу жабық. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Ошибка базы данных.</source>
        <translation>Дерекқор қатесі.</translation>
    </message>
    <message>
        <source>Отсутсвует файл 
%1</source>
        <translation>Файл жоқ 
%1</translation>
    </message>
    <message>
        <source>Файл %1 поврежден.</source>
        <translation>%1 файлы бүлінген.</translation>
    </message>
    <message>
        <source>Нет доступа к файлу %1: его читают только учётные записи группы %2. Обратитесь к оператору.
%3</source>
        <translation>%1 файлына қол жеткізу жоқ: оны тек %2 тобының тіркелгілері оқиды. Операторға хабарласыңыз.
%3</translation>
    </message>
    <message>
        <source>Значение %1 не может быть пустым.</source>
        <translation>%1 мәні бос бола алмайды.</translation>
    </message>
    <message>
        <source>Значение %1 содержит управляющие символы (перевод строки, табуляцию).</source>
        <translation>%1 мәнінде басқару таңбалары бар (жол ауысуы, табуляция).</translation>
    </message>
    <message>
        <source>Значение %1 содержит символы вне кодовой страницы Windows-1251.</source>
        <translation>%1 мәнінде Windows-1251 кодтық бетінен тыс таңбалар бар.</translation>
    </message>
    <message>
        <source>Не удалось создать файл %1: %2</source>
        <translation>%1 файлын жасау мүмкін болмады: %2</translation>
    </message>
    <message>
        <source>Не удалось отдать файл %1 группе %2: %3</source>
        <translation>%1 файлын %2 тобына беру мүмкін болмады: %3</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>%1 файлын жазу мүмкін болмады: %2</translation>
    </message>
    <message>
        <source>Файл %1 может прочитать любая учётная запись этого компьютера, а в нём пароль подключения к базе данных. Оставьте его группе %2: chgrp %2 %3 &amp;&amp; chmod 0640 %3</source>
        <translation>%1 файлын осы компьютердің кез келген тіркелгісі оқи алады, ал онда дерекқорға қосылу құпиясөзі бар. Оны %2 тобына қалдырыңыз: chgrp %2 %3 &amp;&amp; chmod 0640 %3</translation>
    </message>
    <message>
        <source>Значение параметров подключения содержит одновременно «}» и «;» (или «{» в начале, или пробелы по краям): драйвер FreeTDS не может передать его без искажения. Измените пароль или имя.</source>
        <translation>Қосылым параметрінің мәнінде бір мезгілде «}» және «;» бар (немесе басында «{», немесе шеттерінде бос орын): FreeTDS драйвері оны бұрмаламай бере алмайды. Құпиясөзді немесе атауды өзгертіңіз.</translation>
    </message>
    <message>
        <source>Не удалось инициализировать ODBC</source>
        <translation>ODBC іске қосылмады</translation>
    </message>
    <message>
        <source>Ошибка драйвера ODBC</source>
        <translation>ODBC драйверінің қатесі</translation>
    </message>
    <message>
        <source>Значение %1 &quot;%2&quot; не является идентификатором (GUID).</source>
        <translation>%1 «%2» мәні идентификатор (GUID) емес.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл базы данных %1</source>
        <translation>%1 дерекқор файлын ашу мүмкін болмады</translation>
    </message>
    <message>
        <source>Файл %1 не является базой данных</source>
        <translation>%1 файлы дерекқор емес</translation>
    </message>
    <message>
        <source>База данных %1 занята другой программой. Повторите действие позже.</source>
        <translation>%1 дерекқорын басқа бағдарлама пайдалануда. Әрекетті кейінірек қайталаңыз.</translation>
    </message>
    <message>
        <source>База данных %1 открыта только для чтения: файл или его папка закрыты для записи</source>
        <translation>%1 дерекқоры тек оқуға ашық: файл немесе оның қалтасы жазуға жабық</translation>
    </message>
    <message>
        <source>Файл базы данных %1 повреждён</source>
        <translation>%1 дерекқор файлы бүлінген</translation>
    </message>
    <message>
        <source>Повторите действие немного позже; если сервер так и не ответит, обратитесь к оператору.</source>
        <translation>Әрекетті сәл кейінірек қайталаңыз; сервер сонда да жауап бермесе, операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Сервер: %1
Порт: %2
База данных: %3</source>
        <translation>Сервер: %1
Порт: %2
Дерекқор: %3</translation>
    </message>
    <message>
        <source>Встроенная база данных: %1</source>
        <translation>Кірістірілген дерекқор: %1</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы при работе с базой данных: </source>
        <translation>Дерекқормен жұмыс кезіндегі бағдарламаның ішкі қатесі: </translation>
    </message>
</context>
<context>
    <name>exam</name>
    <message>
        <source>Завершить тест досрочно.</source>
        <translation>Тестті мерзімінен бұрын аяқтау.</translation>
    </message>
    <message>
        <source>
Без ответа осталось вопросов: %1.</source>
        <translation>
Жауапсыз қалған сұрақтар: %1.</translation>
    </message>
    <message>
        <source>Не указана текущая аттестация в модуле &quot;Администратор Квизориум&quot;.</source>
        <translation>«Администратор Квизориум» модулінде ағымдағы аттестаттау көрсетілмеген.</translation>
    </message>
    <message>
        <source>На этом компьютере есть незавершённый тест, но список дисциплин не удалось получить: %1 Тест продолжится, когда вы выберете его дисциплину.</source>
        <translation>Бұл компьютерде аяқталмаған тест бар, бірақ пәндер тізімін алу мүмкін болмады: %1 Тест оның пәнін таңдағанда жалғасады.</translation>
    </message>
    <message>
        <source>На этом компьютере есть незавершённый тест по дисциплине «%1», но сегодня эту дисциплину сдавать нельзя. Обратитесь к оператору.</source>
        <translation>Бұл компьютерде «%1» пәні бойынша аяқталмаған тест бар, бірақ бүгін бұл пәнді тапсыруға болмайды. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Найден незавершённый тест по дисциплине «%1». Тест продолжается с теми же вопросами и вашими ответами; прошло %2 с. Время, пока программа была закрыта, не учитывается.</source>
        <translation>«%1» пәні бойынша аяқталмаған тест табылды. Тест сол сұрақтармен және сіздің жауаптарыңызбен жалғасады; %2 с өтті. Бағдарлама жабық тұрған уақыт есептелмейді.</translation>
    </message>
    <message>
        <source>Найден незавершённый тест по дисциплине «%1». Время теста истекло: ответы, данные до сбоя, будут сохранены.</source>
        <translation>«%1» пәні бойынша аяқталмаған тест табылды. Тест уақыты бітті: ақауға дейін берілген жауаптар сақталады.</translation>
    </message>
    <message>
        <source>Результат теста по этой дисциплине ещё не записан в базу данных: он будет записан, как только сервер ответит. Новый тест не начинается.</source>
        <translation>Осы пән бойынша тест нәтижесі дерекқорға әлі жазылмаған: сервер жауап берген бойда жазылады. Жаңа тест басталмайды.</translation>
    </message>
    <message>
        <source>Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.</source>
        <translation>Тест нәтижесі сақталмады: бағдарламаның ішкі қатесі. Жауаптар бағдарламада қалды; қайта сақтау үшін «Тестті аяқтау» батырмасын басыңыз.</translation>
    </message>
    <message>
        <source>Результат теста не удаётся сохранить и на этом компьютере. Не закрывайте программу и сообщите оператору.</source>
        <translation>Тест нәтижесін осы компьютерде де сақтау мүмкін емес. Бағдарламаны жаппаңыз және операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>Ход теста не удаётся сохранять на этом компьютере. Тест продолжается, но при сбое программы ответы могут быть потеряны. Сообщите оператору.</source>
        <translation>Тест барысын осы компьютерде сақтау мүмкін емес. Тест жалғасады, бірақ бағдарлама ақауы кезінде жауаптар жоғалуы мүмкін. Операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>Результаты тестов, ожидающие сохранения на этом компьютере, не удаётся прочитать. Сообщите оператору.</source>
        <translation>Осы компьютерде сақталуды күтіп тұрған тест нәтижелерін оқу мүмкін емес. Операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>Сохранённый результат теста не удаётся убрать из ожидающих сохранения на этом компьютере. Сообщите оператору.</source>
        <translation>Сақталған тест нәтижесін осы компьютерде сақталуды күтіп тұрғандардан алып тастау мүмкін емес. Операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>Отложенный для оператора результат теста не удаётся отметить на этом компьютере. Сообщите оператору.</source>
        <translation>Оператор үшін қалдырылған тест нәтижесін осы компьютерде белгілеу мүмкін емес. Операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>Результат теста по дисциплине «%1» (%2) не удаётся записать в базу данных; он хранится на этом компьютере. Обратитесь к оператору.</source>
        <translation>«%1» пәні бойынша тест нәтижесін (%2) дерекқорға жазу мүмкін емес; ол осы компьютерде сақтаулы. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>Студент: %1 (ИКС %2)</source>
        <translation>Студент: %1 (СЖК %2)</translation>
    </message>
    <message>
        <source>Результат теста сохранён, но список результатов не удалось обновить.</source>
        <translation>Тест нәтижесі сақталды, бірақ нәтижелер тізімін жаңарту мүмкін болмады.</translation>
    </message>
    <message>
        <source>Список результатов не удалось обновить.</source>
        <translation>Нәтижелер тізімін жаңарту мүмкін болмады.</translation>
    </message>
    <message>
        <source>Папка для файлов вопросов отсутствует или недоступна для записи:
%1
Обратитесь к оператору.</source>
        <translation>Сұрақ файлдарының қалтасы жоқ немесе жазуға қолжетімсіз:
%1
Операторға хабарласыңыз.</translation>
    </message>
</context>
<context>
    <name>general</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Белгісіз қате.</translation>
    </message>
</context>
<context>
    <name>journal</name>
    <message>
        <source>Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте работу в том окне или закройте его и войдите снова.</source>
        <translation>Бұл студент осы компьютердегі басқа терезеде бағдарламаға кіріп қойған. Сол терезеде жалғастырыңыз немесе оны жауып, қайта кіріңіз.</translation>
    </message>
    <message>
        <source>Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для оператора, тест начнётся заново.</source>
        <translation>Осы компьютердегі сақталған тест барысын оқу мүмкін болмады. Файл оператор үшін қалдырылды, тест жаңадан басталады.</translation>
    </message>
    <message>
        <source>Ход теста на этом компьютере не удаётся сохранять: папка %1 недоступна для записи. Тест можно пройти, но при сбое программы ответы будут потеряны. Сообщите оператору.</source>
        <translation>Тест барысын осы компьютерде сақтау мүмкін емес: %1 қалтасы жазуға қолжетімсіз. Тестті тапсыруға болады, бірақ бағдарлама ақауы кезінде жауаптар жоғалады. Операторға хабарлаңыз.</translation>
    </message>
    <message>
        <source>папку %1 эта учётная запись прочитать не может (запустите от имени пользователя рабочей станции или root)</source>
        <translation>%1 қалтасын бұл тіркелгі оқи алмайды (жұмыс станциясының пайдаланушысы немесе root атынан іске қосыңыз)</translation>
    </message>
    <message>
        <source>файл %1 эта учётная запись прочитать не может</source>
        <translation>%1 файлын бұл тіркелгі оқи алмайды</translation>
    </message>
    <message>
        <source>файл %1 не читается (повреждён, не журнал или другой версии)</source>
        <translation>%1 файлы оқылмайды (бүлінген, журнал емес немесе басқа нұсқада)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>файл %1 не открывается для записи (его нет, он повреждён или принадлежит другой учётной записи)</source>
        <translation>%1 файлы жазуға ашылмайды (ол жоқ, бүлінген немесе басқа тіркелгіге тиесілі)</translation>
    </message>
    <message>
        <source>отложенного теста студента %1 по банку %2 нет</source>
        <translation>%1 студентінің %2 банкі бойынша қалдырылған тесті жоқ</translation>
    </message>
    <message>
        <source>результата студента %1 по банку %2, не принятого сервером, нет</source>
        <translation>%1 студентінің %2 банкі бойынша сервер қабылдамаған нәтижесі жоқ</translation>
    </message>
    <message>
        <source>ждал сервера, когда тот же студент сдал дисциплину снова</source>
        <translation>сол студент пәнді қайта тапсырған кезде сервер күтілді</translation>
    </message>
</context>
<context>
    <name>media</name>
    <message>
        <source>Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.</source>
        <translation>Ойнатқыш қолжетімсіз: libVLC кітапханасы немесе оның модульдері жүктелмейді.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось открыть для воспроизведения.</source>
        <translation>%1 файлын ойнату үшін ашу мүмкін болмады.</translation>
    </message>
</context>
<context>
    <name>results</name>
    <message>
        <source>Результат теста не сохранён: %1 Ответы остались в программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.</source>
        <translation>Тест нәтижесі сақталмады: %1 Жауаптар бағдарламада қалды; қайта сақтау үшін «Тестті аяқтау» батырмасын басыңыз.</translation>
    </message>
    <message>
        <source>В разбалловке значение %1 &quot;%2&quot; не является числом.</source>
        <translation>Бағалау шкаласындағы %1 «%2» мәні сан емес.</translation>
    </message>
    <message>
        <source>Результат по этой дисциплине уже сохранён. Повторный результат не записан.</source>
        <translation>Бұл пән бойынша нәтиже сақталып қойған. Қайталама нәтиже жазылмады.</translation>
    </message>
    <message>
        <source>Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и будет записан в базу данных автоматически, как только сервер ответит. Можно закрыть программу: при следующем запуске результат будет записан.</source>
        <translation>Жауаптарыңыз қабылданды және енді өзгермейді: нәтиже осы компьютерде сақталды және сервер жауап берген бойда дерекқорға өздігінен жазылады. Бағдарламаны жабуға болады: келесі іске қосқанда нәтиже жазылады.</translation>
    </message>
    <message>
        <source>Время теста истекло.</source>
        <translation>Тест уақыты бітті.</translation>
    </message>
    <message>
        <source>Результат сохранён.</source>
        <translation>Нәтиже сақталды.</translation>
    </message>
    <message>
        <source>Запись результата дошла до базы данных при прошлой попытке, хотя сервер не успел ответить.</source>
        <translation>Нәтиже жазбасы алдыңғы әрекетте дерекқорға жеткен, бірақ сервер жауап беріп үлгермеген.</translation>
    </message>
    <message>
        <source>Дисциплина: %1</source>
        <translation>Пән: %1</translation>
    </message>
    <message>
        <source>Правильных ответов: %1 из %2 (%3 %), оценка: %4</source>
        <translation>Дұрыс жауаптар: %2 ішінен %1 (%3 %), баға: %4</translation>
    </message>
    <message>
        <source>Баллов: %1 из %2 (%3 %), оценка: %4</source>
        <translation>Балдар: %2 ішінен %1 (%3 %), баға: %4</translation>
    </message>
    <message>
        <source>разбалловку не удалось прочитать из базы данных.</source>
        <translation>бағалау шкаласын дерекқордан оқу мүмкін болмады.</translation>
    </message>
    <message>
        <source>в разбалловке балл GPA &quot;%1&quot; не является числом.</source>
        <translation>бағалау шкаласындағы GPA балы «%1» сан емес.</translation>
    </message>
    <message>
        <source>база данных не приняла запись.</source>
        <translation>дерекқор жазбаны қабылдамады.</translation>
    </message>
    <message>
        <source>сохранённые результаты не удалось прочитать из базы данных.</source>
        <translation>сақталған нәтижелерді дерекқордан оқу мүмкін болмады.</translation>
    </message>
    <message>
        <source>Разбалловка задана неверно. Обратитесь к оператору.</source>
        <translation>Бағалау шкаласы дұрыс берілмеген. Операторға хабарласыңыз.</translation>
    </message>
    <message>
        <source>
Дисциплина: %1
Ответы этого теста сохранены на этом компьютере для оператора.</source>
        <translation>
Пән: %1
Бұл тесттің жауаптары оператор үшін осы компьютерде сақталды.</translation>
    </message>
    <message>
        <source>в базе данных уже есть другой результат студента по этой дисциплине</source>
        <translation>дерекқорда студенттің бұл пән бойынша басқа нәтижесі бар</translation>
    </message>
</context>
<context>
    <name>room</name>
    <message>
        <source>В разделе [room] файла %1 нет параметра %2: состояние места в аудиторию не передаётся.</source>
        <translation>%1 файлының [room] бөлімінде %2 параметрі жоқ: орынның күйі аудиторияға жіберілмейді.</translation>
    </message>
    <message>
        <source>В разделе [room] файла %1 неверное значение параметра %2: «%3». Состояние места в аудиторию не передаётся.</source>
        <translation>%1 файлының [room] бөлімінде %2 параметрінің мәні қате: «%3». Орынның күйі аудиторияға жіберілмейді.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 не прочитан: %2</source>
        <translation>Брокер құпиясөзінің %1 файлы оқылмады: %2</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 могут читать другие (права %2): пароль не используется. Выполните chmod 600 %1.</source>
        <translation>Брокер құпиясөзінің %1 файлын басқалар оқи алады (құқықтары %2): құпиясөз қолданылмайды. chmod 600 %1 орындаңыз.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 принадлежит другой учётной записи (uid %2, а не %3): пароль не используется.</source>
        <translation>Брокер құпиясөзінің %1 файлы басқа тіркелгіге тиесілі (uid %2, %3 емес): құпиясөз қолданылмайды.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 — не обычный файл (ссылка или папка): пароль не используется.</source>
        <translation>Брокер құпиясөзінің %1 файлы кәдімгі файл емес (сілтеме немесе қалта): құпиясөз қолданылмайды.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 пуст.</source>
        <translation>Брокер құпиясөзінің %1 файлы бос.</translation>
    </message>
    <message>
        <source>Брокер %1 не принял вход: %2</source>
        <translation>%1 брокері кіруді қабылдамады: %2</translation>
    </message>
    <message>
        <source>Команда не разобрана: %1</source>
        <translation>Команда талданбады: %1</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Белгісіз команда «%1».</translation>
    </message>
    <message>
        <source>Дополнительное время — от 1 до 180 минут, а не %1.</source>
        <translation>Қосымша уақыт 1-ден 180 минутқа дейін болады, %1 емес.</translation>
    </message>
    <message>
        <source>Причина дополнительного времени — «планово» или «сбой», а не «%1».</source>
        <translation>Қосымша уақыттың себебі «планово» немесе «сбой» болады, «%1» емес.</translation>
    </message>
    <message>
        <source>На этом месте нет теста %1 студента с ИКС %2.</source>
        <translation>Бұл орында СЖК %2 студентінің %1 тесті жоқ.</translation>
    </message>
    <message>
        <source>Сообщение длиной %1 знаков длиннее %2.</source>
        <translation>%1 таңбалы хабарлама %2 таңбадан ұзын.</translation>
    </message>
    <message>
        <source>Студент с ИКС %1 не ждёт разрешения продолжить тест.</source>
        <translation>СЖК %1 студенті тестті жалғастыруға рұқсат күтіп тұрған жоқ.</translation>
    </message>
    <message>
        <source>Добавлено %1 мин (%2).</source>
        <translation>%1 мин қосылды (%2).</translation>
    </message>
    <message>
        <source>Студенту с ИКС %1 разрешено продолжить тест.</source>
        <translation>СЖК %1 студентіне тестті жалғастыруға рұқсат етілді.</translation>
    </message>
    <message>
        <source>Сообщение показано.</source>
        <translation>Хабарлама көрсетілді.</translation>
    </message>
    <message>
        <source>Команда уже выполнялась; повторно не выполнена.</source>
        <translation>Команда бұрын орындалған; қайта орындалмады.</translation>
    </message>
    <message>
        <source>Файл сертификата центра %1 не прочитан.</source>
        <translation>Орталық сертификатының %1 файлы оқылмады.</translation>
    </message>
    <message>
        <source>Брокер %1 недоступен: %2</source>
        <translation>%1 брокері қолжетімсіз: %2</translation>
    </message>
</context>
<context>
    <name>student</name>
    <message>
        <source>Укажите ваш ИКС.</source>
        <translation>СЖК-ңызды енгізіңіз.</translation>
    </message>
    <message>
        <source>Неверные фамилия или ИКС.
Проверьте правильность введенных данных.</source>
        <translation>Тегі немесе СЖК қате.
Енгізілген деректерді тексеріңіз.</translation>
    </message>
    <message>
        <source>Не найден план контроля учебных достижений для вашей специальности!</source>
        <translation>Мамандығыңыз үшін оқу жетістіктерін бақылау жоспары табылмады!</translation>
    </message>
    <message>
        <source>Не найдены дисциплины для вашего курса!</source>
        <translation>Курсыңыз үшін пәндер табылмады!</translation>
    </message>
    <message>
        <source>Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».</source>
        <translation>Студент деректері расталмады. СЖК мен тегіңізді тексеріп, «Кіру» батырмасын басыңыз.</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>сервер отклонил соединение</source>
        <translation>сервер қосылымды қабылдамады</translation>
    </message>
    <message>
        <source>имя сервера не найдено</source>
        <translation>сервер атауы табылмады</translation>
    </message>
    <message>
        <source>сервер не ответил вовремя</source>
        <translation>сервер уақытында жауап бермеді</translation>
    </message>
    <message>
        <source>сервер закрыл соединение</source>
        <translation>сервер қосылымды жапты</translation>
    </message>
    <message>
        <source>прокси-сервер не пропустил запрос</source>
        <translation>прокси-сервер сұрауды өткізбеді</translation>
    </message>
    <message>
        <source>сеть недоступна</source>
        <translation>желі қолжетімсіз</translation>
    </message>
    <message>
        <source>описание файла &quot;%1&quot; неполно</source>
        <translation>«%1» файлының сипаттамасы толық емес</translation>
    </message>
    <message>
        <source>файл обновления &quot;%1&quot; оказался бы вне папки программы</source>
        <translation>«%1» жаңарту файлы бағдарлама қалтасынан тыс болар еді</translation>
    </message>
    <message>
        <source>файл сведений об обновлении не содержит версии или файлов</source>
        <translation>жаңарту туралы мәліметтер файлында нұсқа немесе файлдар жоқ</translation>
    </message>
    <message>
        <source>обновление уже устанавливается другой копией программы</source>
        <translation>жаңартуды бағдарламаның басқа көшірмесі орнатып жатыр</translation>
    </message>
    <message>
        <source>на месте файла &quot;%1&quot; находится не файл</source>
        <translation>«%1» файлының орнында файл емес нәрсе тұр</translation>
    </message>
    <message>
        <source>в папку программы нельзя записать</source>
        <translation>бағдарлама қалтасына жазу мүмкін емес</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; не удалось заменить: %2</source>
        <translation>«%1» файлын ауыстыру мүмкін болмады: %2</translation>
    </message>
    <message>
        <source>Защищённое соединение с сервером обновлений %1 не установлено: %2. Проверьте дату и время компьютера и сертификат сервера; обновление не установлено.</source>
        <translation>%1 жаңарту серверімен қорғалған қосылым орнатылмады: %2. Компьютердің күні мен уақытын және сервер сертификатын тексеріңіз; жаңарту орнатылмады.</translation>
    </message>
    <message>
        <source>Сервер обновлений недоступен: %1 (%2, %3). Проверьте подключение к сети и адрес обновления; обновление не установлено.</source>
        <translation>Жаңарту сервері қолжетімсіз: %1 (%2, %3). Желіге қосылымды және жаңарту мекенжайын тексеріңіз; жаңарту орнатылмады.</translation>
    </message>
    <message>
        <source>На сервере обновлений нет файла по адресу %1 (%2). Проверьте адрес обновления и опубликованный выпуск; обновление не установлено.</source>
        <translation>Жаңарту серверінде %1 мекенжайы бойынша файл жоқ (%2). Жаңарту мекенжайын және жарияланған шығарылымды тексеріңіз; жаңарту орнатылмады.</translation>
    </message>
    <message>
        <source>Сервер обновлений не отдал сведения об обновлении: %1 (%2); обновление не установлено.</source>
        <translation>Жаңарту сервері жаңарту туралы мәліметтерді бермеді: %1 (%2); жаңарту орнатылмады.</translation>
    </message>
    <message>
        <source>Сервер обновлений не отдал подпись сведений об обновлении: %1 (%2); обновление не установлено.</source>
        <translation>Жаңарту сервері жаңарту мәліметтерінің қолтаңбасын бермеді: %1 (%2); жаңарту орнатылмады.</translation>
    </message>
    <message>
        <source>адрес обновления должен начинаться с https://</source>
        <translation>жаңарту мекенжайы https:// деп басталуы керек</translation>
    </message>
    <message>
        <source>на сервере обновлений нет подписи сведений об обновлении (%1): опубликуйте файл .sig рядом со сведениями</source>
        <translation>жаңарту серверінде жаңарту мәліметтерінің қолтаңбасы жоқ (%1): мәліметтердің жанына .sig файлын жариялаңыз</translation>
    </message>
    <message>
        <source>сведения об обновлении не подписаны ключом колледжа</source>
        <translation>жаңарту мәліметтеріне колледж кілтімен қол қойылмаған</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; предлагается не по https</source>
        <translation>«%1» файлы https арқылы ұсынылмайды</translation>
    </message>
    <message>
        <source>загрузка файла &quot;%1&quot; прервалась</source>
        <translation>«%1» файлын жүктеу үзілді</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; не совпадает с подписанным описанием</source>
        <translation>«%1» файлы қол қойылған сипаттамаға сәйкес емес</translation>
    </message>
    <message>
        <source>%1; установленная программа не изменена</source>
        <translation>%1; орнатылған бағдарлама өзгертілмеді</translation>
    </message>
    <message>
        <source>эту установку сделал пакет %1, и обновляет её менеджер пакетов (apt): новую версию ставит администратор, как описано в README, раздел «Rolling out»</source>
        <translation>бұл орнатуды %1 пакеті жасаған, оны пакет менеджері (apt) жаңартады: жаңа нұсқаны әкімші README құжатының «Rolling out» бөлімінде сипатталғандай орнатады</translation>
    </message>
    <message>
        <source>папка программы %1 недоступна для записи. Обновление должен установить администратор (или менеджер пакетов)</source>
        <translation>%1 бағдарлама қалтасы жазуға қолжетімсіз. Жаңартуды әкімші (немесе пакет менеджері) орнатуы керек</translation>
    </message>
    <message>
        <source>в программу вошёл студент; обновление устанавливается, когда никто не вошёл и тест не идёт</source>
        <translation>бағдарламаға студент кірген; жаңарту ешкім кірмеген және тест жүрмеген кезде орнатылады</translation>
    </message>
    <message>
        <source>Обновления для этой установки не настроены.</source>
        <translation>Бұл орнату үшін жаңартулар бапталмаған.</translation>
    </message>
    <message>
        <source>Новых обновлений не найдено.</source>
        <translation>Жаңа жаңартулар табылмады.</translation>
    </message>
    <message>
        <source>Обновление отклонено и не установлено: %1.</source>
        <translation>Жаңарту қабылданбады және орнатылмады: %1.</translation>
    </message>
    <message>
        <source>Обновление не установлено: %1.</source>
        <translation>Жаңарту орнатылмады: %1.</translation>
    </message>
    <message>
        <source>Для завершения установки обновления программа будет перезапущена.</source>
        <translation>Жаңартуды орнатуды аяқтау үшін бағдарлама қайта іске қосылады.</translation>
    </message>
    <message>
        <source>Обновление выключено: %1. Обратитесь к администратору (quizorium-tool config show покажет ошибки).</source>
        <translation>Жаңарту өшірулі: %1. Әкімшіге хабарласыңыз (quizorium-tool config show қателерді көрсетеді).</translation>
    </message>
    <message>
        <source>адрес %1 не подходит: рабочие станции загружают файлы выпуска только по https:// с именем сервера и без имени входа и пароля (http:// — только к этому компьютеру)</source>
        <translation>%1 мекенжайы жарамайды: жұмыс станциялары шығарылым файлдарын тек сервер атауы бар, кіру атауы мен құпиясөзі жоқ https:// арқылы жүктейді (http:// — тек осы компьютерге)</translation>
    </message>
    <message>
        <source>адрес %1 не подходит: адрес папки выпуска не может содержать «?» или «#»</source>
        <translation>%1 мекенжайы жарамайды: шығарылым қалтасының мекенжайында «?» немесе «#» болмауы керек</translation>
    </message>
    <message>
        <source>%1 нельзя публиковать: выпуск — одна папка с файлами программы, без вложенных папок и скрытых файлов.</source>
        <translation>%1 жариялауға болмайды: шығарылым — бағдарлама файлдары бар бір қалта, ішкі қалталарсыз және жасырын файлдарсыз.</translation>
    </message>
    <message>
        <source>Файл %1 нельзя публиковать: %2.</source>
        <translation>%1 файлын жариялауға болмайды: %2.</translation>
    </message>
    <message>
        <source>это файл учётных данных: в нём пароль подключения к базе данных</source>
        <translation>бұл тіркелгі деректерінің файлы: онда дерекқорға қосылу құпиясөзі бар</translation>
    </message>
    <message>
        <source>это ключ подписи обновлений</source>
        <translation>бұл жаңартуларға қол қою кілті</translation>
    </message>
    <message>
        <source>это инструмент оператора: рабочим станциям студентов он не нужен</source>
        <translation>бұл оператордың құралы: студенттердің жұмыс станцияларына ол қажет емес</translation>
    </message>
    <message>
        <source>Выпуск не создан: уберите эти файлы из папки выпуска. Её собирает cmake --install build --prefix DIR --component student --strip (папка DIR/opt/quizorium-student).</source>
        <translation>Шығарылым жасалмады: бұл файлдарды шығарылым қалтасынан алып тастаңыз. Оны cmake --install build --prefix DIR --component student --strip жинайды (DIR/opt/quizorium-student қалтасы).</translation>
    </message>
    <message>
        <source>в папке выпуска нет файлов</source>
        <translation>шығарылым қалтасында файлдар жоқ</translation>
    </message>
</context>
</TS>
